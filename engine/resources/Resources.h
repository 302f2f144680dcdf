#pragma once
// Packaged resources by path ("Brindle/Levels/English/Normal/Normal/Level"), read from the
// resource directory (Paths::ResourcesDir()). A path names a file relative to that directory,
// with or without its extension; paths may come from data, so they never leave the directory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// What a resource path is being looked up as; each kind has its own file extensions.
enum class ResourceKind {
    Data,    // text or bytes: the file itself, else .bytes, .txt, .json
    Sprite,  // .png
    Atlas,   // .png with .atlas.json beside it
    Audio,   // .ogg, else .wav
    Font,    // .ttf, else .otf
};

// One asynchronous load. Read on a worker, completed on the main thread; a routine waits
// for IsDone(). The result is only read after IsDone().
class ResourceRequest {
public:
    const std::string& Path() const { return path_; }
    bool IsDone() const { return done_; }
    // Lets a routine `co_await` the request (shared pointer or reference).
    bool keepWaiting() const { return !done_; }
    // True when the resource was found and read.
    bool Ok() const { return ok_; }
    const std::string& Text() const { return text_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Runs on the main thread when the load completes (at once if it already has).
    void OnCompleted(std::function<void(ResourceRequest&)> callback);

private:
    friend class Resources;
    std::string path_;
    bool done_ = false;
    bool ok_ = false;
    bool asText_ = false;
    std::string text_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::function<void(ResourceRequest&)>> callbacks_;
};

class Resources {
public:
    // A path that may be looked up: relative, '/'-separated, no empty, "." or ".." parts,
    // no backslashes or control characters.
    static bool IsValidPath(const std::string& path);

    // The file a resource path maps to for the given kind, if one exists.
    static bool TryResolve(const std::string& path, ResourceKind kind, std::string& file);

    static bool TryLoadText(const std::string& path, std::string& out);
    static bool TryLoadBytes(const std::string& path, std::vector<std::uint8_t>& out);
    // True when the path names a resource of any kind.
    static bool Exists(const std::string& path);

    static std::shared_ptr<ResourceRequest> LoadTextAsync(const std::string& path);
    static std::shared_ptr<ResourceRequest> LoadBytesAsync(const std::string& path);

    // Logs a warning about this resource path only the first time it is reported, so a missing
    // picture drawn every frame fills no log. Returns true when it was logged now.
    static bool WarnOnce(const std::string& path, const std::string& message);
    // Forgets what WarnOnce reported (tests, resource directory change).
    static void ResetWarnings();

private:
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, bool asText);
};

}  // namespace Engine
