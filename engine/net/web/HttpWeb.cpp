// HTTP of the browser build: the page's fetch, with the time-outs, size limit, cancelling and
// download-to-file of the desktop client. Completions reach the main-thread queue as there.
// Small POSTs go with keepalive, so a report sent as the page is hidden still arrives.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/Http.h"

namespace Engine {

// The C++ side of one running fetch, found by its id in Running(). The JavaScript side keeps the
// abort controller under the same id.
struct HttpTransfer {
    std::shared_ptr<HttpRequest> request;
    std::string path;
    std::size_t maxBytes = 0;

    static void Deliver(HttpRequest& r, long status, std::string error, std::string body) {
        r.Complete(status, std::move(error), std::move(body));
    }
};

namespace {

namespace fs = std::filesystem;

// Beyond this a keepalive request is refused by browsers.
constexpr std::size_t kKeepaliveBytes = 60u << 10;

// Holds the fetches that have neither answered nor been cancelled; the entry's presence decides
// whether an answer still counts. The map is never destroyed, so an answer arriving during exit
// can still look itself up.
std::map<int, HttpTransfer>& Running() {
    static auto* m = new std::map<int, HttpTransfer>();
    return *m;
}
// Start increments before use, so the first id is 1 and a late answer to a cancelled fetch does
// not hit the request started after it.
int nextId = 0;

// clang-format off
EM_JS(void, brindle_fetch_start, (int id, const char* method, const char* url, const char* headers,
                                  const char* body, int bodyLength, double timeoutMs, double stallMs,
                                  double maxBytes, int keepalive, int cacheable), {
    const done = (status, bytes, error) => {
        delete Module.brindleFetches[id];
        let ptr = 0;
        if (bytes && bytes.length) {
            // Copied into the C++ heap because the bytes live in a JavaScript array.
            // brindle_http_done owns both this block and the error string and frees them. An empty
            // body sends a null pointer with length 0.
            ptr = _malloc(bytes.length);
            HEAPU8.set(bytes, ptr);
        }
        const errorPtr = error ? allocateUTF8(error) : 0;
        _brindle_http_done(id, status, ptr, bytes ? bytes.length : 0, errorPtr);
    };
    Module.brindleFetches = Module.brindleFetches || {};
    const controller = new AbortController();
    const state = { controller: controller, why: "" };
    Module.brindleFetches[id] = state;
    let timer = 0;
    if (timeoutMs > 0) {
        // Aborting makes the pending fetch or read throw; the reason is stored first so the catch
        // block can report a time-out instead of a bare abort.
        timer = setTimeout(() => {
            state.why = "Timeout was reached: no answer within " + timeoutMs + " ms";
            controller.abort();
        }, timeoutMs);
    }
    // Armed again by every part of the answer that comes.
    let stallTimer = 0;
    const stalling = () => {
        if (!(stallMs > 0)) return;
        clearTimeout(stallTimer);
        stallTimer = setTimeout(() => {
            state.why = "Timeout was reached: nothing came for " + stallMs + " ms";
            controller.abort();
        }, stallMs);
    };
    stalling();
    const init = { method: UTF8ToString(method), headers: {}, signal: controller.signal, cache: cacheable ? "default" : "no-store" };
    for (const line of UTF8ToString(headers).split("\n")) {
        // Start ends each header with a newline, so the last piece is empty and is skipped for
        // lack of a colon. Only the first colon splits, so values may contain more: "A: b:c" gives
        // "A" and "b:c".
        const colon = line.indexOf(":");
        if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    }
    if (init.method === "POST") {
        // Slice copies the bytes. The C++ string behind this pointer is gone once Start returns,
        // while the fetch goes on.
        init.body = HEAPU8.slice(body, body + bodyLength);
        init.redirect = "manual";
        init.keepalive = !!keepalive;
    }
    (async () => {
        let status = 0;
        try {
            // The address is read before the first await, while the caller's string still exists.
            const response = await fetch(UTF8ToString(url), init);
            // With manual redirects the browser hides the real status of a redirect, so it is
            // reported as an error with status 0.
            if (response.type === "opaqueredirect") {
                done(0, null, "Redirect not followed for a POST");
                return;
            }
            status = response.status;
            stalling();
            // A missing length counts as 0 and passes; the loop below then counts the real bytes.
            // This check only saves reading a body already known to be too large.
            const declared = Number(response.headers.get("Content-Length") || 0);
            if (maxBytes > 0 && declared > maxBytes) {
                controller.abort();
                done(status, null, "Response larger than " + maxBytes + " bytes");
                return;
            }
            const parts = [];
            let length = 0;
            if (response.body) {
                const reader = response.body.getReader();
                for (;;) {
                    const next = await reader.read();
                    if (next.done) break;
                    stalling();
                    length += next.value.length;
                    // Exactly maxBytes is accepted: with a limit of 100, a total of 100 goes on
                    // and 101 aborts.
                    if (maxBytes > 0 && length > maxBytes) {
                        controller.abort();
                        done(status, null, "Response larger than " + maxBytes + " bytes");
                        return;
                    }
                    parts.push(next.value);
                }
            }
            const bytes = new Uint8Array(length);
            let at = 0;
            for (const p of parts) { bytes.set(p, at); at += p.length; }
            done(status, bytes, status >= 400 ? "HTTP " + status : "");
        } catch (e) {
            // A cancelled fetch throws as well, but its request is already settled, so nothing is
            // reported.
            if (state.cancelled) return;
            // The status is 0 if the failure came before the response headers, else the one
            // received. Without a stored reason from a timer, the exception's text is used.
            done(status, null, state.why || ("Couldn't connect to server: " + (e && e.message ? e.message : e)));
        } finally {
            if (timer) clearTimeout(timer);
            clearTimeout(stallTimer);
        }
    })();
});

// Does nothing for an id that already ended. The flag is set before the abort so that the catch
// block stays silent.
EM_JS(void, brindle_fetch_cancel, (int id), {
    const state = Module.brindleFetches && Module.brindleFetches[id];
    if (!state) return;
    state.cancelled = true;
    delete Module.brindleFetches[id];
    state.controller.abort();
});
// clang-format on

std::string TempNameFor(const std::string& path) {
    static std::mt19937_64 gen{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".part-%016llx", static_cast<unsigned long long>(gen()));
    return path + suffix;
}

// Writes a download under a temporary name and renames it into place; the error, if any.
std::string WriteDownload(const std::string& path, const std::string& body) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const std::string temp = TempNameFor(path);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return "Cannot write " + path;
    // The result is kept until after the close, as the file must be closed in both cases.
    const bool written = std::fwrite(body.data(), 1, body.size(), f) == body.size();
    // Closing comes first in the condition on purpose: the other way round, a short write would
    // skip it and leave the file open.
    if (std::fclose(f) != 0 || !written) {
        fs::remove(temp, ec);
        return "Cannot write " + path;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "Cannot write " + path + ": " + ec.message();
    }
    return "";
}

}  // namespace

// Called from JavaScript when a fetch ends. Both buffers are copied and freed before the lookup,
// so the early return for an unknown id leaks nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void brindle_http_done(int id, int status, char* data, int length, char* error) {
    std::string body = data ? std::string(data, static_cast<std::size_t>(length)) : std::string();
    std::string message = error ? error : "";
    std::free(data);
    std::free(error);
    auto it = Running().find(id);
    if (it == Running().end()) return;  // cancelled
    HttpTransfer t = std::move(it->second);
    Running().erase(it);
    if (message.empty() && !t.path.empty()) {
        // The body reaches the file only when the fetch reported no error, so an answer of 400 or
        // above leaves an older file untouched.
        message = WriteDownload(t.path, body);
        body.clear();
    }
    MainThread::Post([request = std::move(t.request), status, message = std::move(message),
                      body = std::move(body)]() mutable {
        HttpTransfer::Deliver(*request, status, std::move(message), std::move(body));
    });
}

// Main thread only. Besides settling the request, this drops its entry from Running(), so an
// answer already on its way is ignored by brindle_http_done.
void HttpRequest::Cancel() {
    if (done_) return;
    cancelled_ = true;
    done_ = true;
    error_ = "Cancelled";
    body_.clear();
    callbacks_.clear();
    for (auto it = Running().begin(); it != Running().end(); ++it) {
        if (it->second.request.get() == this) {
            brindle_fetch_cancel(it->first);
            Running().erase(it);
            // The erase invalidates the iterator, so the loop must stop here; a request has one
            // entry at most.
            break;
        }
    }
}

std::shared_ptr<HttpRequest> Http::Start(const std::string& url, const std::string& path,
                                         const HttpOptions& options, std::string* postBody) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = url;
    request->downloadPath_ = path;
    request->startedAt_ = NetworkClock::Now();
    if (!IsAllowedUrl(url)) {
        Log::Warning("HTTP: refused address " + url);
        // Completed later from the queue, as in the desktop client, so callbacks added after the
        // return still run.
        MainThread::Post([request] { request->Complete(0, "Unsupported address", ""); });
        return request;
    }
    std::string headers;
    for (const auto& h : options.headers) headers += h + "\n";
    const int id = ++nextId;
    // Entered before the fetch starts, because an answer whose id is not in the map is dropped.
    Running()[id] = HttpTransfer{request, path, options.maxBytes};
    const std::string body = postBody ? *postBody : std::string();
    brindle_fetch_start(id, postBody ? "POST" : "GET", url.c_str(), headers.c_str(), body.data(),
                        static_cast<int>(body.size()), options.timeoutSeconds * 1000.0, options.stallSeconds * 1000.0,
                        static_cast<double>(options.maxBytes), postBody && body.size() <= kKeepaliveBytes,
                        options.cacheable ? 1 : 0);
    return request;
}

// Counts fetches without an answer; a completion already posted to the main thread is no longer
// included.
int Http::Active() { return static_cast<int>(Running().size()); }

void Http::Shutdown() {
    // The map is emptied before any fetch is aborted, so no late answer can settle a request a
    // second time. Unlike Cancel, each request completes with "Shut down" and its callbacks run
    // once the main-thread queue is processed.
    auto running = std::move(Running());
    Running().clear();
    for (auto& [id, t] : running) {
        brindle_fetch_cancel(id);
        MainThread::Post([request = std::move(t.request)] { HttpTransfer::Deliver(*request, 0, "Shut down", ""); });
    }
}

}  // namespace Engine
