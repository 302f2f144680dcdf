/*
 * Maps resource paths to files below the resource directory and reads them, at once or on a
 * worker. Each lookup passes through TryResolve, which validates the path first and then tries the
 * extensions of the requested kind. An asynchronous load runs the same blocking readers on a
 * worker, and its completion step fills the request and runs the waiting callbacks. The set of
 * reported warnings is shared by the whole process and has its own mutex.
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

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The error_code overload turns a file system error, such as a directory that may not be read,
// into false instead of an exception.
bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Fills a local container first, so `out` keeps its old content when opening or reading fails.
template <typename Container>
bool ReadWhole(const std::string& file, Container& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    Container data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return false;
    out = std::move(data);
    return true;
}

// A static inside a function is built on first use, so a warning raised during another file's
// static initialisation still finds it.
std::mutex& WarnMutex() {
    static std::mutex m;
    return m;
}
std::set<std::string>& Warned() {
    static std::set<std::string> s;
    return s;
}

}  // namespace

// Takes no lock: `done_` and the callback list belong to the main thread, so this must be called
// there.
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
    for (unsigned char c : path) {
        // The colon is refused because it can introduce a drive on Windows. Bytes from 0x80 up
        // pass, so UTF-8 names work.
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    }
    std::string_view rest(path);
    // Checks one part per round: "a//b" fails on its empty second part, and "a/" on the empty rest
    // after the slash.
    while (true) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

bool Resources::TryResolve(const std::string& path, ResourceKind kind, std::string& file) {
    if (!IsValidPath(path)) return false;
    const fs::path base = fs::path(Paths::ResourcesDir()) / path;
    const std::string b = base.string();
    // Takes the first extension that exists, so their order is the priority. They are appended,
    // not substituted: a sprite "v1.2" is sought as "v1.2.png". `file` is set only on success.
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
            // Both halves must exist, but only the picture's name is returned; the caller derives
            // the manifest's name from it.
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
            result->ok = asText ? TryLoadText(path, result->text) : TryLoadBytes(path, result->bytes);
        },
        [request, result](std::exception_ptr) {
            // The exception argument is not needed: `ok` is assigned only after the read returns,
            // so it is still false when the read threw.
            request->ok_ = result->ok;
            request->text_ = std::move(result->text);
            request->bytes_ = std::move(result->bytes);
            request->done_ = true;
            // `done_` is already true here, so a callback that calls OnCompleted runs the new one
            // at once. The list is moved out so that nothing can change it during the loop.
            auto callbacks = std::move(request->callbacks_);
            request->callbacks_.clear();
            for (auto& cb : callbacks) cb(*request);
        });
    return request;
}

bool Resources::WarnOnce(const std::string& path, const std::string& message) {
    {
        std::lock_guard lock(WarnMutex());
        // The key need not be a bare path: callers prefix it ("font:", "sprite:", "atlas:"), so
        // one path can be reported once for each use. The lock ends before the message is logged.
        if (!Warned().insert(path).second) return false;
    }
    Log::Warning(message);
    return true;
}

void Resources::ResetWarnings() {
    std::lock_guard lock(WarnMutex());
    Warned().clear();
}

}  // namespace Engine
