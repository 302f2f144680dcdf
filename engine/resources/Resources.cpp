/*
 * Maps resource paths to files on disk, reads them directly or on a worker, and fetches files
 * listed in a host's index when they are not on disk yet. Each lookup tries the local directory
 * first, and a fetched file is written into that same directory, so from then on it is found like
 * any other. An asynchronous load of a remote file is a fetch followed by the ordinary worker
 * read. Requests end in Finish, which sets the outcome and runs the callbacks. The remote index
 * and the running fetches belong to the main thread without a lock, while the set of warnings
 * already given has a mutex.
 */
#include "engine/resources/Resources.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Workers.h"
#include "engine/net/Http.h"
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The error_code form gives false for a missing or unreachable path instead of throwing.
bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Serves both text and bytes; `out` is replaced only at the end, so a file that cannot be opened
// leaves it alone.
template <typename Container>
bool ReadWhole(const std::string& file, Container& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    Container data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return false;
    out = std::move(data);
    return true;
}

std::mutex& WarnMutex() {
    static std::mutex m;
    return m;
}
// Callers hold WarnMutex() for as long as they use the set.
std::set<std::string>& Warned() {
    static std::set<std::string> s;
    return s;
}

// The files the host holds beyond the resource directory, and the fetches running. Touched on
// the main thread only.
struct Remote {
    // Put in front of each address in `files` to form the full one.
    std::string base;
    // From a file's name under the resource directory, extension included, to its address on the
    // host.
    std::map<std::string, std::string> files;
    struct Running {
        std::shared_ptr<HttpRequest> http;
        // Everyone who asked for this file while it was on its way; one download answers them all.
        std::vector<std::shared_ptr<ResourceRequest>> waiting;
    };
    // Keyed by file name with extension, as in `files`; an entry exists only while its fetch runs.
    std::map<std::string, Running> running;
};
// Created on first use and never destroyed, so a completion that arrives late in shutdown still
// finds it.
Remote& TheRemote() {
    static auto* r = new Remote();
    return *r;
}

// The order is the order of preference, and it has to agree with the lists in TryResolve, or a
// file would resolve differently on the host and on disk. The empty extension lets a data path
// name its file in full.
std::vector<const char*> Extensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Data: return {"", ".bytes", ".txt", ".json"};
        case ResourceKind::Sprite: return {".png"};
        case ResourceKind::Atlas: return {".png"};
        case ResourceKind::Audio: return {".ogg", ".wav"};
        case ResourceKind::Font: return {".ttf", ".otf"};
    }
    return {};
}

// Writes under a temporary name and renames, so a reader never sees half a file.
bool WriteWhole(const fs::path& file, const std::string& body) {
    std::error_code ec;
    // An error here is not looked at: without the directory, opening the file below fails.
    fs::create_directories(file.parent_path(), ec);
    // Next to the target, so the rename stays within one file system.
    const fs::path partial = file.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        if (!out) return false;
    }
    fs::rename(partial, file, ec);
    if (ec) fs::remove(partial, ec);
    return !ec;
}

}  // namespace

// A callback added after completion runs at once, inside this call; otherwise it waits for Finish.
// Callers therefore need not care whether a request was already done. An empty function is
// dropped, since calling it would throw.
void ResourceRequest::OnCompleted(std::function<void(ResourceRequest&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

bool Resources::IsValidPath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up count as large values; as signed ones they
    // would be negative and refused as control characters.
    for (unsigned char c : path) {
        // Backslash and colon are separators or drive marks on Windows, so a path means the same
        // on each platform.
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    }
    std::string_view rest(path);
    while (true) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        // Whole parts are compared, so "a..b" is fine while "a/../b" is not. An empty part catches
        // both "a//b" and a trailing slash, as "a/" leaves an empty last part.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

// Extensions are appended, never substituted, so a dot inside a name survives: "v1.2" becomes
// "v1.2.png". `file` gets a full path and is written only on success.
bool Resources::TryResolve(const std::string& path, ResourceKind kind, std::string& file) {
    if (!IsValidPath(path)) return false;
    const fs::path base = fs::path(Paths::ResourcesDir()) / path;
    const std::string b = base.string();
    auto pick = [&](std::initializer_list<const char*> exts) {
        for (const char* ext : exts) {
            if (IsRegularFile(b + ext)) {
                file = b + ext;
                return true;
            }
        }
        return false;
    };
    switch (kind) {
        case ResourceKind::Data:
            return pick({"", ".bytes", ".txt", ".json"});
        case ResourceKind::Sprite:
            return pick({".png"});
        case ResourceKind::Atlas:
            // An atlas counts only when its description lies beside the picture; the path given
            // back is the picture's.
            if (!IsRegularFile(b + ".atlas.json")) return false;
            return pick({".png"});
        case ResourceKind::Audio:
            return pick({".ogg", ".wav"});
        case ResourceKind::Font:
            return pick({".ttf", ".otf"});
    }
    return false;
}

bool Resources::TryLoadText(const std::string& path, std::string& out) {
    std::string file;
    if (!TryResolve(path, ResourceKind::Data, file)) return false;
    return ReadWhole(file, out);
}

bool Resources::TryLoadBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    std::string file;
    if (!TryResolve(path, ResourceKind::Data, file)) return false;
    return ReadWhole(file, out);
}

// Looks at the local directory only; a file that is merely listed on the host does not count here,
// but does in Where.
bool Resources::Exists(const std::string& path) {
    std::string file;
    for (ResourceKind kind : {ResourceKind::Data, ResourceKind::Sprite, ResourceKind::Atlas,
                              ResourceKind::Audio, ResourceKind::Font}) {
        if (TryResolve(path, kind, file)) return true;
    }
    return false;
}

std::shared_ptr<ResourceRequest> Resources::LoadTextAsync(const std::string& path) {
    return LoadAsync(path, true);
}

std::shared_ptr<ResourceRequest> Resources::LoadBytesAsync(const std::string& path) {
    return LoadAsync(path, false);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, bool asText) {
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = path;
    request->asText_ = asText;
    // The lambda holds the request, so it lives until the fetch ends even if the caller lets go of
    // it.
    if (Where(path) == ResourcePlace::Remote) {
        Fetch(path)->OnCompleted([request](ResourceRequest& fetched) {
            if (fetched.Ok()) ReadOnWorker(request);
            else Finish(*request, false);
        });
        return request;
    }
    // A missing path takes this way too: the read fails on the worker, so failure arrives through
    // the same callback as any other.
    ReadOnWorker(request);
    return request;
}

void Resources::Finish(ResourceRequest& request, bool ok) {
    request.ok_ = ok;
    request.done_ = true;
    // The list is moved out after the flags are set. A callback that calls OnCompleted on the same
    // request then runs its function at once and does not change the list being walked.
    auto callbacks = std::move(request.callbacks_);
    request.callbacks_.clear();
    for (auto& cb : callbacks) cb(request);
}

void Resources::ReadOnWorker(const std::shared_ptr<ResourceRequest>& request) {
    // Copied so that the worker never touches the request itself.
    const std::string path = request->path_;
    const bool asText = request->asText_;
    // The worker fills a separate result, handed over on the main thread, so nothing the
    // main thread reads is written concurrently.
    struct Result {
        bool ok = false;
        std::string text;
        std::vector<std::uint8_t> bytes;
    };
    auto result = std::make_shared<Result>();
    Workers::Run(
        [path, asText, result] {
            // If loading throws, this assignment never happens and ok stays false, so the request
            // still ends as failed.
            result->ok = asText ? TryLoadText(path, result->text) : TryLoadBytes(path, result->bytes);
        },
        [request, result](std::exception_ptr) {
            request->text_ = std::move(result->text);
            request->bytes_ = std::move(result->bytes);
            Finish(*request, result->ok);
        });
}

void Resources::SetRemote(std::string baseUrl, std::map<std::string, std::string> files) {
    // Fetches already running are not disturbed: their address was put together when they started.
    auto& remote = TheRemote();
    remote.base = std::move(baseUrl);
    remote.files = std::move(files);
}

bool Resources::UseRemoteIndex(const std::string& siteUrl) {
    std::string text;
    // Having no index is an ordinary case and is not logged; an index that cannot be parsed is.
    if (!ReadWhole((fs::path(Paths::ResourcesDir()) / "remote.json").string(), text)) return false;
    try {
        auto json = nlohmann::json::parse(text);
        std::string base = json.value("base", std::string());
        if (!Http::IsAllowedUrl(base)) {
            // Relative to the site's folder: the address up to its last '/', without a query.
            std::string site = siteUrl.substr(0, siteUrl.find_first_of("?#"));
            // With no '/' in it, rfind gives npos and npos + 1 wraps to 0, leaving an empty
            // folder. Otherwise "play/index.html?v=2" becomes "play/", and a base of "res/" makes
            // "play/res/".
            site = site.substr(0, site.rfind('/') + 1);
            base = site + base;
        }
        std::map<std::string, std::string> files;
        for (const auto& [file, address] : json.at("files").items()) {
            // The name later becomes a path to write to under the resource directory, so it must
            // pass the same rules as a requested path. Entries that fail are skipped and the rest
            // still count.
            if (IsValidPath(file) && address.is_string()) files.emplace(file, address.get<std::string>());
        }
        Log::Info("Resources: " + std::to_string(files.size()) + " more on the host, fetched when first needed");
        // Reached only once the whole index has been read, so a broken one leaves the earlier
        // settings in place.
        SetRemote(std::move(base), std::move(files));
        return true;
    } catch (const std::exception& ex) {
        Log::Error(std::string("Resources: remote.json cannot be read: ") + ex.what());
        return false;
    }
}

// Unlike TryResolve, this gives a name relative to the resource directory, which is the key into
// both `files` and `running`.
bool Resources::TryResolveRemote(const std::string& path, ResourceKind kind, std::string& file) {
    const auto& files = TheRemote().files;
    if (files.empty() || !IsValidPath(path)) return false;
    if (kind == ResourceKind::Atlas && !files.count(path + ".atlas.json")) return false;
    for (const char* ext : Extensions(kind)) {
        if (files.count(path + ext)) {
            file = path + ext;
            return true;
        }
    }
    return false;
}

// Disk comes before the host, so a file once fetched is reported as local.
ResourcePlace Resources::Where(const std::string& path, ResourceKind kind) {
    std::string file;
    if (TryResolve(path, kind, file)) return ResourcePlace::Local;
    if (TryResolveRemote(path, kind, file)) return ResourcePlace::Remote;
    return ResourcePlace::Missing;
}

std::shared_ptr<ResourceRequest> Resources::Fetch(const std::string& path, ResourceKind kind) {
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = path;
    std::string file;
    if (TryResolve(path, kind, file)) {
        // Already on disk: the request is finished before it is returned, and a callback added by
        // the caller runs immediately.
        Finish(*request, true);
        return request;
    }
    if (!TryResolveRemote(path, kind, file)) {
        Finish(*request, false);
        return request;
    }
    auto& remote = TheRemote();
    // Keyed by the resolved file, not the requested path. With "a.json" listed, data requests for
    // "a" and "a.json" both resolve to it and share one download.
    auto [it, started] = remote.running.try_emplace(file);
    it->second.waiting.push_back(request);
    if (!started) return request;
    const std::string url = remote.base + remote.files.at(file);
    // No time limit for the whole: a slow phone line still brings it. A line that goes quiet
    // (dropped without a word) ends it, so nothing waits for it forever.
    HttpOptions options;
    options.timeoutSeconds = 0;
    options.stallSeconds = kFetchStallSeconds;
    // Hashed names: the same address is always the same bytes.
    options.cacheable = true;
    // 64 * 1,048,576 = 67,108,864 bytes.
    options.maxBytes = 64u << 20;
    auto http = Http::Get(url, options);
    // Stored before the callback is attached: should that run at once, it erases the entry and the
    // iterator would no longer be valid.
    it->second.http = http;
    http->OnCompleted([file](HttpRequest& done) {
        auto& all = TheRemote().running;
        auto found = all.find(file);
        if (found == all.end()) return;
        // The waiters are taken out and the entry erased before any of them is told, so a callback
        // that calls Fetch for the same file starts afresh instead of joining a finished download.
        auto waiting = std::move(found->second.waiting);
        all.erase(found);
        bool ok = done.Ok() && WriteWhole(fs::path(Paths::ResourcesDir()) / file, done.Body());
        if (!ok) Log::Warning("Resources: " + file + " could not be fetched (" + (done.Error().empty() ? std::string("not written") : done.Error()) + ")");
        for (auto& w : waiting) Finish(*w, ok);
    });
    return request;
}

// Counts files on their way, not the requests waiting for them.
int Resources::FetchesRunning() { return static_cast<int>(TheRemote().running.size()); }

// The first argument is only a key; callers may prefix it, as the sprite loader does. The result
// says whether this call logged, and the lock is released before logging.
bool Resources::WarnOnce(const std::string& path, const std::string& message) {
    {
        std::lock_guard lock(WarnMutex());
        if (!Warned().insert(path).second) return false;
    }
    Log::Warning(message);
    return true;
}

// Each key may warn once more after this.
void Resources::ResetWarnings() {
    std::lock_guard lock(WarnMutex());
    Warned().clear();
}

}  // namespace Engine
