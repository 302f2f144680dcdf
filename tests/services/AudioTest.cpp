/*
 * Builds small WAV and Ogg files in memory and uses them to check how clips report their length,
 * load by path and play. Most playback tests run without a sound device: a clip then counts as
 * playing until enough frame time has passed, so the tests move the clock by hand and can predict
 * the exact frame. The last test opens SDL's disk driver to take the path through the mixer. The
 * fixture initializes audio and points the resources at a temporary folder before any clip is
 * loaded.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "tests/services/TempDir.h"
#include "tests/support/EngineReset.h"

using namespace Engine;
using ServicesTest::TempDir;

namespace {

// Appends the low byte first, as both RIFF and Ogg require: 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters and no terminator, so a tag must have at least four.
void PutTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A PCM WAV file of silence. `claimed` overrides the data size in the header.
std::vector<std::uint8_t> Wav(int rate, int channels, int bits, double seconds, bool extraChunk = false,
                              long claimed = -1) {
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    // The cast cuts to whole sample frames before the multiplication, so no frame is left half
    // written. Half a second of 16 bit stereo at 44100 gives 22050 frames of 4 bytes, 88200 in
    // all.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(seconds * rate) * blockAlign;
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    // Holds the place of the RIFF size, which is filled in at the end when the length is known.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    // A plain PCM format block is 16 bytes long, and the format code 1 that follows means PCM.
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate) * blockAlign);
    Put16(b, static_cast<std::uint16_t>(blockAlign));
    Put16(b, static_cast<std::uint16_t>(bits));
    if (extraChunk) {
        PutTag(b, "LIST");
        Put32(b, 3);  // odd size: padded to 4
        // The fourth byte is padding that the chunk's size of 3 doesn't count. A reader that skips
        // only 3 bytes lands on it and misses the data chunk.
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    PutTag(b, "data");
    Put32(b, claimed >= 0 ? static_cast<std::uint32_t>(claimed) : dataSize);
    // Adds the real amount of data whatever the header claims, which is how a file can promise
    // more than it holds.
    b.resize(b.size() + dataSize, 0);
    // The RIFF size leaves out its own tag and size field, the first 8 bytes.
    std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

// An Ogg page carrying one packet; only what the duration reader looks at is filled in.
void OggPage(std::vector<std::uint8_t>& b, std::int64_t granule, const std::vector<std::uint8_t>& packet) {
    PutTag(b, "OggS");
    b.push_back(0);  // version
    b.push_back(0);  // flags
    // The cast to unsigned makes a granule of -1 come out as eight FF bytes, Ogg's mark for a page
    // on which no packet ends.
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(granule) >> (8 * i)));
    Put32(b, 1);  // serial
    Put32(b, 0);  // sequence
    Put32(b, 0);  // crc
    b.push_back(1);
    // The packet is a single segment, so it must stay below 255 bytes; a segment of 255 would mean
    // that the packet goes on.
    b.push_back(static_cast<std::uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

std::vector<std::uint8_t> Vorbis(std::uint32_t rate, std::int64_t lastGranule) {
    // These 12 bytes are the packet type, the name, a four-byte version and the channel count,
    // which puts the sample rate at offset 12.
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    Put32(id, rate);
    id.resize(30, 0);
    std::vector<std::uint8_t> b;
    OggPage(b, 0, id);
    // A page halfway through: a reader that stops here instead of at the last page would report
    // half the length.
    OggPage(b, lastGranule / 2, std::vector<std::uint8_t>(40, 0x55));
    OggPage(b, -1, std::vector<std::uint8_t>(10, 0x55));  // no packet ends here
    OggPage(b, lastGranule, std::vector<std::uint8_t>(40, 0x55));
    return b;
}

std::vector<std::uint8_t> Opus(std::uint16_t preSkip, std::int64_t lastGranule) {
    std::vector<std::uint8_t> id = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
    // The pre-skip counts samples at the start that are decoded but not heard, so they come off
    // the length.
    Put16(id, preSkip);
    // This is only the rate of the original input. Opus granules always count at 48 kHz, so a
    // reader that divided by 44100 would get the length wrong.
    Put32(id, 44100);
    id.resize(19, 0);
    std::vector<std::uint8_t> b;
    OggPage(b, 0, id);
    OggPage(b, lastGranule, std::vector<std::uint8_t>(40, 0x55));
    return b;
}

std::vector<std::uint8_t> WavHead() {
    auto b = Wav(8000, 1, 8, 1);
    // 20 bytes end right after the format block's size field, so neither the format nor any data
    // follows.
    b.resize(20);
    return b;
}

void Frames(int n) {
    // Each call moves the clock by a sixtieth of a second, the step on which the frame counts in
    // the tests are based.
    for (int i = 0; i < n; ++i) Time::BeginFrame();
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        Audio::Initialize(false);
        Paths::SetResourcesDir(dir.Path());
    }
    void TearDown() override { TestSupport::ResetEngine(); }
    TempDir dir;
};

}  // namespace

TEST(AudioClipDuration, ReadFromTheHeader) {
    // The expected lengths follow from the headers. Vorbis has 88200 / 44100 = 2 seconds, Opus
    // (48312 - 312) / 48000 = 1. The WAV that claims 1000000 bytes would last 125 seconds at 8000
    // a second, but only the 4000 present count. Zero samples are a valid length of 0, while a
    // rate of zero is an error.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
        double seconds;
    } cases[] = {
        {"wav mono 8 bit", Wav(8000, 1, 8, 1.0), true, 1.0},
        {"wav stereo 16 bit", Wav(44100, 2, 16, 0.5), true, 0.5},
        {"wav with a chunk before the data", Wav(22050, 1, 16, 0.5, true), true, 0.5},
        {"wav claiming more data than it has", Wav(8000, 1, 8, 0.5, false, 1000000), true, 0.5},
        {"ogg vorbis", Vorbis(44100, 88200), true, 2.0},
        {"ogg opus with pre-skip", Opus(312, 48312), true, 1.0},
        {"ogg vorbis without samples", Vorbis(44100, 0), true, 0.0},
        {"ogg with zero rate", Vorbis(0, 100), false, 0},
        {"empty", {}, false, 0},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, false, 0},
        {"wav header only", WavHead(), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double seconds = -1;
        EXPECT_EQ(AudioClip::TryReadDuration(c.bytes, seconds), c.ok);
        // The seconds are compared only on success; what a failed read leaves in them is not laid
        // down here.
        if (c.ok) {
            EXPECT_NEAR(seconds, c.seconds, 1e-9);
        }
    }
}

TEST_F(AudioFixture, DummyDriverMeansNoDevice) {
    // The tests run with SDL_AUDIODRIVER=dummy.
    EXPECT_FALSE(Audio::Initialize(true));
    EXPECT_FALSE(Audio::HasDevice());
    EXPECT_TRUE(Audio::IsInitialized());
}

TEST_F(AudioFixture, WithoutADeviceAClipPlaysForItsLength) {
    auto clip = AudioClip::Silent("Music", 0.5);
    AudioChannel channel("music");
    EXPECT_FALSE(channel.IsPlaying());
    channel.Play(clip);
    EXPECT_TRUE(channel.IsPlaying());
    // Half a second is 30 frames. The checks fall on frames 29 and 31 and avoid the 30th, where
    // rounding could tip the result.
    Frames(29);
    EXPECT_TRUE(channel.IsPlaying());
    Frames(2);
    EXPECT_FALSE(channel.IsPlaying());

    // Looping plays until stopped; muting changes nothing but the sound.
    channel.SetLoop(true);
    // Without an argument the channel plays its last clip again. The 120 frames that follow are
    // four times the clip's length, so only looping can keep it going.
    channel.Play();
    Frames(120);
    channel.SetMute(true);
    EXPECT_TRUE(channel.Mute());
    EXPECT_TRUE(channel.IsPlaying());
    channel.SetMute(false);
    EXPECT_TRUE(channel.IsPlaying());
    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());

    // Two entries for two calls of Play: muting, unmuting and stopping are not recorded. The
    // second began after 29 + 2 = 31 frames.
    ASSERT_EQ(channel.History().size(), 2u);
    EXPECT_EQ(channel.History()[0].clip, "Music");
    EXPECT_FALSE(channel.History()[0].oneShot);
    EXPECT_NEAR(channel.History()[0].time, 0.0, 1e-9);
    EXPECT_NEAR(channel.History()[1].time, 31.0 / 60.0, 1e-9);
}

TEST_F(AudioFixture, OneShotsOverlapAndAreRecordedEvenWhenMuted) {
    auto click = AudioClip::Silent("Click", 0.1);
    auto gem = AudioClip::Silent("Gem", 1.0);
    AudioChannel sound("sound");
    sound.SetMute(true);
    sound.PlayOneShot(click);
    Frames(3);
    sound.PlayOneShot(gem);
    // A null clip is ignored and leaves no entry in the history, which holds two at the end.
    sound.PlayOneShot(nullptr);
    EXPECT_TRUE(sound.IsPlayingOneShot());
    EXPECT_FALSE(sound.IsPlaying());  // one-shots are not the channel's clip
    // The gem lasts 60 frames and started at frame 3. After 59 more it is still sounding, and the
    // 2 after that take it past its end. The click was over long before.
    Frames(59);
    EXPECT_TRUE(sound.IsPlayingOneShot());
    Frames(2);
    EXPECT_FALSE(sound.IsPlayingOneShot());

    ASSERT_EQ(sound.History().size(), 2u);
    EXPECT_EQ(sound.History()[0].clip, "Click");
    EXPECT_TRUE(sound.History()[0].oneShot);
    EXPECT_TRUE(sound.History()[0].muted);
    EXPECT_EQ(sound.History()[1].clip, "Gem");
    EXPECT_NEAR(sound.History()[1].time, 3.0 / 60.0, 1e-9);

    // Unmuting replays nothing.
    sound.SetMute(false);
    EXPECT_EQ(sound.History().size(), 2u);
}

TEST_F(AudioFixture, VolumeIsClamped) {
    AudioChannel channel;
    struct Case {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {3.f, 1.f}};
    for (const auto& c : cases) {
        channel.SetVolume(c.in);
        EXPECT_EQ(channel.Volume(), c.out);
    }
}

TEST_F(AudioFixture, ClipsLoadByPathAndBadOnesAreLoggedOnce) {
    dir.Write("Audio/Click.wav", Wav(8000, 1, 8, 0.25));
    // The two Music files differ in length, 3 seconds as .ogg and 1 as .wav, so the duration tells
    // which one was loaded.
    dir.Write("Audio/Music.ogg", Vorbis(22050, 22050 * 3));
    dir.Write("Audio/Music.wav", Wav(8000, 1, 8, 1));
    // Starts with the right tag but has no valid page after it, so the file is found and then
    // fails to parse.
    dir.Write("Audio/Broken.ogg", std::string("OggS but not really"));
    LogCapture log;
    auto click = AudioClip::Load("Audio/Click");
    ASSERT_NE(click, nullptr);
    EXPECT_NEAR(click->Duration(), 0.25, 1e-9);
    EXPECT_EQ(click->Name(), "Audio/Click");
    // The same pointer comes back, so the clip was kept from the first load.
    EXPECT_EQ(AudioClip::Load("Audio/Click"), click);
    auto music = AudioClip::Load("Audio/Music");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Duration(), 3.0, 1e-9);  // the .ogg comes first
    // Failures are remembered too: three tries at each path must leave a single message.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AudioClip::Load("Audio/Broken"), nullptr);
        EXPECT_EQ(AudioClip::Load("Audio/Missing"), nullptr);
    }
    EXPECT_EQ(log.Count("Sound cannot be read: Audio/Broken"), 1);
    EXPECT_EQ(log.Count("Sound not found: Audio/Missing"), 1);
}

// The disk driver is a real device that writes to a file: the mixer path runs end to end.
TEST_F(AudioFixture, MixerPathWorksOnARealDevice) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid once setenv has run.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", dir.File("out.raw").c_str(), 1);
    bool device = Audio::Initialize(true);
    // Put back before the skip below can leave the test, so the disk driver is not passed on to
    // later ones.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    if (!device) GTEST_SKIP() << "no disk audio driver";

    dir.Write("Audio/Tone.wav", Wav(22050, 1, 16, 2.0));
    dir.Write("Audio/Click.wav", Wav(22050, 1, 16, 0.1));
    auto tone = AudioClip::Load("Audio/Tone");
    auto click = AudioClip::Load("Audio/Click");
    ASSERT_NE(tone, nullptr);
    ASSERT_NE(click, nullptr);
    // Loading does not decode for the device: a play does, or a frame to come, one a frame.
    EXPECT_EQ(tone->Chunk(), nullptr);
    EXPECT_EQ(click->Chunk(), nullptr);
    AudioChannel music("music");
    AudioChannel sound("sound", 2);
    music.SetLoop(true);
    music.Play(tone);
    // Play can't wait for a later frame, so it decodes the clip at once. The click, not yet
    // played, is left to the frame below.
    EXPECT_NE(tone->Chunk(), nullptr);
    EXPECT_TRUE(music.IsPlaying());
    Application::Frame(false);
    EXPECT_NE(click->Chunk(), nullptr);
    music.SetMute(true);
    EXPECT_TRUE(music.IsPlaying());
    for (int i = 0; i < 5; ++i) sound.PlayOneShot(click);  // more than its voices: oldest give way
    // All five are recorded, although the channel has only two voices to play them on.
    EXPECT_EQ(sound.History().size(), 5u);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // Clips outlive the device; after it closes they fall back to the tracked mode.
    Audio::Shutdown();
    // The decoded data belongs to the open device and goes when it closes; the clip itself keeps
    // its length and can be played again.
    EXPECT_EQ(tone->Chunk(), nullptr);
    Audio::Initialize(false);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
}
