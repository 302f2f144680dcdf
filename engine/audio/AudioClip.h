#pragma once
// A sound loaded from the resources by path ("<path>.ogg", else "<path>.wav").
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Loaded once and kept. A missing or broken sound gives null and is logged once.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A clip from encoded bytes (OGG Vorbis/Opus or WAV); null when they are not a sound.
    static std::shared_ptr<AudioClip> FromBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // A clip that only has a length: for a device-less run and tests.
    static std::shared_ptr<AudioClip> Silent(const std::string& name, double seconds);
    static void ClearCache();

    // Length in seconds, from the file's header; read without decoding.
    static bool TryReadDuration(const std::vector<std::uint8_t>& bytes, double& seconds);

    const std::string& Name() const { return name_; }
    double Duration() const { return duration_; }
    // The decoded samples when an audio device is open; null otherwise.
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    AudioClip() = default;
    friend class Audio;
    void ReleaseChunk();

    std::string name_;
    double duration_ = 0.0;
    std::vector<std::uint8_t> encoded_;  // kept so the device can decode it when it opens later
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace Engine
