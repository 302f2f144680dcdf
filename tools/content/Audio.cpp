/*
 * Synthesises sounds as float samples and writes them as WAV files. Effect and Music each fill a
 * Track by adding tones and noise into one buffer, then normalise it, since overlapping parts can
 * add up beyond the range; WavBytes turns the result into 16-bit data. Nothing here depends on the
 * clock or on random input. BuildAudio drives it all, and the names in its list must match those
 * Effect tests for.
 */
#include "tools/content/Audio.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "tools/content/Build.h"

namespace ContentTool {
namespace {

constexpr int kRate = 44100;
constexpr int kMusicRate = 22050;
constexpr double kTau = 6.283185307179586;

// A mono buffer of fixed length that starts silent. Parts are added to what is already there, and
// whatever would run past the end is cut off.
struct Track {
    std::vector<float> s;
    int rate;
    explicit Track(double seconds, int r = kRate) : s(static_cast<std::size_t>(seconds * r), 0.0f), rate(r) {}

    // A tone from `start` for `length` seconds, frequency gliding from f0 to f1, with a
    // quick attack and an exponential decay; `bright` adds the octave and the fifth above.
    void Tone(double start, double length, double f0, double f1, double gain, double decay, double bright = 0.3,
              double attack = 0.004) {
        const auto from = static_cast<std::size_t>(start * rate);
        const auto n = static_cast<std::size_t>(length * rate);
        double phase = 0;
        for (std::size_t i = 0; i < n && from + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double f = f0 + (f1 - f0) * (t / length);
            // The phase is summed sample by sample because the frequency changes; multiplying the
            // current frequency by time would bend the glide to the wrong pitch. The overtones use
            // multiples of the same phase and so stay locked to it.
            phase += kTau * f / rate;
            double env = std::exp(-t * decay);
            if (t < attack) env *= t / attack;
            const double tail = length - t;
            // The last 10 ms fall linearly to zero whatever the decay, which prevents a click
            // where the tone stops.
            if (tail < 0.01) env *= tail / 0.01;
            const double v = std::sin(phase) + bright * 0.5 * std::sin(2 * phase) + bright * 0.25 * std::sin(3 * phase);
            s[from + i] += static_cast<float>(gain * env * v);
        }
    }
    // A short burst of deterministic noise, for clicks and swishes.
    void Noise(double start, double length, double gain, double decay) {
        // The seed is the same on each call, so the noise repeats exactly; the update relies on
        // unsigned wrap-around.
        std::uint32_t x = 0x12345678u;
        const auto from = static_cast<std::size_t>(start * rate);
        const auto n = static_cast<std::size_t>(length * rate);
        double low = 0;
        for (std::size_t i = 0; i < n && from + i < s.size(); ++i) {
            x = x * 1664525u + 1013904223u;
            // The top 24 bits are mapped to the range from -1 up to, but not including, 1.
            const double white = (static_cast<double>(x >> 8) / 8388608.0) - 1.0;
            // A one-pole low-pass: each step moves a quarter of the way to the new value, which
            // softens the hiss.
            low += 0.25 * (white - low);
            const double t = static_cast<double>(i) / rate;
            s[from + i] += static_cast<float>(gain * std::exp(-t * decay) * low);
        }
    }
    // Scales so that the loudest sample reaches `peak`: a maximum of 2.0 with a peak of 0.6 gives
    // a factor of 0.3. A silent track returns early, before the division by zero.
    void Normalize(double peak) {
        float m = 0;
        for (float v : s) m = std::max(m, std::fabs(v));
        if (m <= 0) return;
        const float k = static_cast<float>(peak / m);
        for (float& v : s) v *= k;
    }
};

// Equal temperament around note 69 at 440 Hz; twelve steps double the frequency, so 81 gives 880
// and 57 gives 220.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Picks the recipe by name. A name that matches no test falls through to the countdown beep at the
// end instead of failing.
Track Effect(std::string_view name) {
    if (name == "ButtonClick") {
        Track t(0.06);
        t.Tone(0, 0.05, 1500, 1100, 0.8, 90, 0.1, 0.001);
        t.Noise(0, 0.02, 0.3, 200);
        t.Normalize(0.6);
        return t;
    }
    if (name == "OptionRight") {
        Track t(0.42);
        t.Tone(0, 0.16, Note(84), Note(84), 0.7, 12);
        t.Tone(0.1, 0.3, Note(88), Note(88), 0.8, 9);
        t.Tone(0.1, 0.3, Note(91), Note(91), 0.35, 9);
        t.Normalize(0.75);
        return t;
    }
    if (name == "OptionMistake") {
        Track t(0.42);
        t.Tone(0, 0.2, 330, 250, 0.7, 6, 0.8);
        t.Tone(0.17, 0.24, 250, 170, 0.7, 6, 0.8);
        t.Normalize(0.7);
        return t;
    }
    if (name == "LevelComplete") {
        Track t(1.5);
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) t.Tone(i * 0.12, 0.3, Note(notes[i]), Note(notes[i]), 0.6, 7);
        // The four notes played one by one return as a chord, from 0.5 s to the end of the 1.5 s
        // track.
        for (int n : {72, 76, 79, 84}) t.Tone(0.5, 1.0, Note(n), Note(n), 0.35, 2.5);
        t.Normalize(0.8);
        return t;
    }
    if (name == "ItemHint") {
        Track t(0.45);
        t.Tone(0, 0.4, 700, 1700, 0.6, 5, 0.2);
        // Four short notes two semitones apart (91, 93, 95, 97) start every 0.08 s on top of the
        // glide.
        for (int i = 0; i < 4; ++i) t.Tone(0.08 * i, 0.12, Note(91 + 2 * i), Note(91 + 2 * i), 0.3, 25);
        t.Normalize(0.65);
        return t;
    }
    if (name == "LevelProgress") {
        Track t(0.3);
        t.Tone(0, 0.28, Note(76), Note(81), 0.7, 8);
        t.Normalize(0.65);
        return t;
    }
    if (name == "LevelUp") {
        Track t(0.9);
        const int notes[] = {67, 69, 72, 74, 76, 79};
        for (int i = 0; i < 6; ++i) t.Tone(i * 0.07, 0.35, Note(notes[i]), Note(notes[i]), 0.55, 8);
        t.Tone(0.42, 0.45, Note(84), Note(84), 0.6, 4);
        t.Normalize(0.8);
        return t;
    }
    if (name == "ViewEnter" || name == "ViewQuit") {
        Track t(0.22);
        const bool up = name == "ViewEnter";
        // Both names share one recipe; entering glides from 320 up to 720 Hz and quitting runs the
        // same glide down.
        t.Tone(0, 0.2, up ? 320 : 720, up ? 720 : 320, 0.5, 10, 0.1, 0.02);
        t.Noise(0, 0.18, 0.25, 14);
        t.Normalize(0.5);
        return t;
    }
    if (name == "AddGem") {
        Track t(0.3);
        t.Tone(0, 0.28, Note(91), Note(91), 0.6, 14, 0.1, 0.002);
        t.Tone(0.04, 0.24, Note(96), Note(96), 0.45, 16, 0.1, 0.002);
        t.Normalize(0.6);
        return t;
    }
    // Countdown
    Track t(0.12);
    t.Tone(0, 0.1, 880, 880, 0.7, 25, 0.4, 0.002);
    t.Normalize(0.6);
    return t;
}

// A calm 16-second loop: a pad on I-V-vi-IV with a plucked melody over it. The last bar
// leads back into the first, so the loop has no seam.
Track Music() {
    const double bar = 2.0;
    // Eight bars of two seconds at 22050 Hz are 352800 samples, half of what the effects' rate
    // would need.
    Track t(bar * 8, kMusicRate);
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    const int melody[8][4] = {{72, 76, 79, 76}, {74, 79, 83, 79}, {76, 72, 69, 72}, {77, 72, 69, 72},
                              {72, 76, 79, 84}, {79, 74, 71, 74}, {76, 81, 76, 72}, {74, 72, 69, 67}};
    for (int b = 0; b < 8; ++b) {
        // Four chords serve eight bars, so the progression plays twice while the melody has a row
        // for each bar. In bar 5 the chord is row 1, and melody note k = 2 is 71, starting at 10 +
        // 1 = 11 s.
        const auto& c = chords[b % 4];
        // The slow 0.25 s attack makes the pad swell in; the next line adds the chord's lowest
        // note an octave down as bass.
        for (int n : c) t.Tone(b * bar, bar, Note(n), Note(n), 0.12, 0.6, 0.15, 0.25);
        t.Tone(b * bar, bar, Note(c[0] - 12), Note(c[0] - 12), 0.16, 1.2, 0.2, 0.02);
        for (int k = 0; k < 4; ++k) {
            const int m = melody[b][k];
            t.Tone(b * bar + k * bar / 4, bar / 4, Note(m), Note(m), 0.16, 5, 0.25, 0.005);
        }
    }
    t.Normalize(0.55);
    return t;
}

// WAV fields are little-endian; shifting gives that order on any host. Put16 likewise writes
// 0x1234 as 34 12.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string WavBytes(const std::vector<float>& samples, int rate) {
    std::string s = "RIFF";
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header. For 1000 samples the
    // data is 2000 bytes, this field 2036 and the file 2044.
    Put32(s, 36 + dataSize);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, 1);  // mono
    Put32(s, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame and bits per sample; all three follow from mono
    // 16-bit and must change together.
    Put32(s, static_cast<std::uint32_t>(rate * 2));
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, dataSize);
    for (float v : samples) {
        const float c = v > 1 ? 1 : v < -1 ? -1 : v;
        // Full scale maps to 32767 and -32767. Going through the signed type keeps the two's
        // complement bits, so -1 is stored as 0xffff.
        Put16(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    return s;
}

std::string BuildAudio(const std::string& outDir) {
    static const char* sounds[] = {"ButtonClick", "OptionRight", "OptionMistake", "LevelComplete", "ItemHint", "LevelProgress",
                                   "LevelUp",     "ViewEnter",   "ViewQuit",      "AddGem",        "Countdown"};
    for (const char* name : sounds) {
        const Track t = Effect(name);
        WriteBytes(outDir + "/Brindle/Audio/Sounds/" + name + ".wav", WavBytes(t.s, t.rate));
    }
    const Track m = Music();
    WriteBytes(outDir + "/Brindle/Audio/Music/Background.wav", WavBytes(m.s, m.rate));
    // The counts are plain text, so a change to the list above needs a change here.
    return "11 sounds, 1 music loop";
}

}  // namespace ContentTool
