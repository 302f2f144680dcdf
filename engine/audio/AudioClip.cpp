/*
 * Turns encoded WAV or Ogg bytes into clips whose length comes from the container's headers alone.
 * Load resolves a path, reads the whole file and hands the bytes to FromBytes, which finds the
 * length, keeps a copy of the bytes and passes the clip on to Audio::PrepareSoon. Load's results,
 * failures included, stay in one map until ClearCache.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <cstring>
#include <map>

#include "engine/audio/Audio.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

// Created on first use. A null entry records a path that failed to load.
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// Put together byte by byte, so host byte order and alignment do not matter: 44 AC 00 00 gives
// 44100. The caller guarantees four readable bytes.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Eight FF bytes come out as -1, which OggDuration relies on to skip a page.
std::int64_t I64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return static_cast<std::int64_t>(v);
}

// Walks the chunks and divides the data size by the byte rate: 352800 bytes at 176400 per second
// last 2 s.
bool WavDuration(const std::vector<std::uint8_t>& b, double& seconds) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + pos;
        std::uint64_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || pos + 8 + 16 > b.size()) return false;
            byteRate = U32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The rate comes from "fmt ", so that chunk has to precede the data.
            if (byteRate == 0) return false;
            // A header that claims more than the file holds: count what is there.
            std::uint64_t available = b.size() - (pos + 8);
            if (size > available) size = available;
            seconds = static_cast<double>(size) / byteRate;
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves pos on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return false;
}

bool OggDuration(const std::vector<std::uint8_t>& b, double& seconds) {
    // First page: the codec's identification header.
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4) != 0) return false;
    const std::size_t segments = b[26];
    // The segment table takes one byte per segment after the 27 fixed bytes, so with one segment
    // the packet starts at 28.
    const std::size_t packet = 27 + segments;
    if (packet + 20 > b.size()) return false;
    const std::uint8_t* p = b.data() + packet;
    double rate = 0;
    std::int64_t skip = 0;
    if (std::memcmp(p, "\x01vorbis", 7) == 0) {
        rate = U32(p + 12);
    } else if (std::memcmp(p, "OpusHead", 8) == 0) {
        rate = 48000;  // Opus positions always count 48 kHz samples
        // Samples the decoder drops at the start, not heard: position 96312 with a skip of 312
        // gives 96000 / 48000 = 2 s.
        skip = U16(p + 10);
    } else {
        return false;
    }
    if (rate <= 0) return false;
    // The last page's position is the stream's length in samples.
    for (std::size_t i = b.size() - 27; i > 0; --i) {
        // Searching backwards finds the last page first. The version byte must be 0, which rules
        // out some chance matches inside packet data.
        if (b[i] == 'O' && std::memcmp(b.data() + i, "OggS", 4) == 0 && b[i + 4] == 0) {
            std::int64_t granule = I64(b.data() + i + 6);
            if (granule < 0) continue;  // a page on which no packet ends
            seconds = static_cast<double>(std::max<std::int64_t>(0, granule - skip)) / rate;
            return true;
        }
    }
    return false;
}

}  // namespace

// Audio is told while the members, chunk_ included, are still intact.
AudioClip::~AudioClip() { Audio::Forget(*this); }

// Clearing the pointer makes a second call do nothing and lets Chunk() report null again.
void AudioClip::ReleaseChunk() {
    if (chunk_) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
}

// Each parser checks its own signature first, so the order is free. On false, `seconds` is left as
// it was.
bool AudioClip::TryReadDuration(const std::vector<std::uint8_t>& bytes, double& seconds) {
    return WavDuration(bytes, seconds) || OggDuration(bytes, seconds);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    double seconds = 0;
    if (!TryReadDuration(bytes, seconds)) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->duration_ = seconds;
    clip->encoded_ = bytes;
    // Handed over only once name, length and bytes are all set.
    Audio::PrepareSoon(clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(const std::string& name, double seconds) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->duration_ = seconds;
    return clip;
}

// A failed path is cached as null too, so asking again neither reads the file nor warns.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!Resources::TryResolve(path, ResourceKind::Audio, file)) {
        Resources::WarnOnce("audio:" + path, "Sound not found: " + path);
    } else {
        // Read the resolved file itself (TryLoadBytes would look for data extensions).
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (rw) {
            Sint64 size = SDL_RWsize(rw);
            if (size > 0) {
                bytes.resize(static_cast<std::size_t>(size));
                // A short read empties the buffer, so FromBytes rejects it instead of giving a
                // clip cut short.
                if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
            }
            SDL_RWclose(rw);
        }
        clip = FromBytes(path, bytes);
        if (!clip) Resources::WarnOnce("audio:" + path, "Sound cannot be read: " + path);
    }
    cache.emplace(path, clip);
    return clip;
}

// Clips still held elsewhere live on; the next Load of their path makes a new object, and failed
// paths are tried again.
void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace Engine
