#pragma once
// Packaged resources by path ("Brindle/Levels/English/Normal/Normal/Level"), read from the
// resource directory (Paths::ResourcesDir()). A path names a file relative to that directory,
// with or without its extension; paths may come from data, so they never leave the directory.
// A site that ships only part of its resources in its first download names the rest in an
// index (remote.json in the resource directory); an asynchronous load of one of those fetches
// it from the host into the resource directory first, after which it reads like any other.
#include <cstdint>
#include <functional>
#include <map>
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

// Where a resource is: in the resource directory, only on the host (an asynchronous load or
// Fetch brings it), or nowhere.
enum class ResourcePlace { Local, Remote, Missing };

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

    // The resources that are fetched on demand: each file (relative to the resource directory,
    // extension included) with its address relative to `baseUrl`. Empty: none (the default).
    static void SetRemote(std::string baseUrl, std::map<std::string, std::string> files);
    // Reads remote.json from the resource directory, if there is one: {"base": "content/",
    // "files": {file: address}}. A relative base is taken relative to `siteUrl`. True when an
    // index was read.
    static bool UseRemoteIndex(const std::string& siteUrl);
    static ResourcePlace Where(const std::string& path, ResourceKind kind = ResourceKind::Data);
    // Brings a remote resource into the resource directory; completes at once (Ok) for a local
    // one. One fetch per file at a time; a failed one is tried again by the next call. The
    // request carries no content.
    static std::shared_ptr<ResourceRequest> Fetch(const std::string& path, ResourceKind kind = ResourceKind::Data);
    // A fetch that receives nothing for this long fails.
    static constexpr double kFetchStallSeconds = 20;
    // Fetches still running (tests, diagnostics).
    static int FetchesRunning();

    // Logs a warning about this resource path only the first time it is reported, so a missing
    // picture drawn every frame fills no log. Returns true when it was logged now.
    static bool WarnOnce(const std::string& path, const std::string& message);
    // Forgets what WarnOnce reported (tests, resource directory change).
    static void ResetWarnings();

private:
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, bool asText);
    static void ReadOnWorker(const std::shared_ptr<ResourceRequest>& request);
    static void Finish(ResourceRequest& request, bool ok);
    static bool TryResolveRemote(const std::string& path, ResourceKind kind, std::string& file);
};

}  // namespace Engine
