// What the desktop's and the browser's HTTP clients share: a request's completion, the
// addresses they fetch, and the three ways to start one.
#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/Http.h"

namespace Engine {

namespace {
// Set and read on the main thread only.
std::function<double()>& ClockSource() {
    static std::function<double()> source;
    return source;
}
}  // namespace

// Uses the installed source if there is one, else the steady clock, which changes to the system
// time do not move.
double NetworkClock::Now() {
    if (const auto& source = ClockSource()) return source();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void NetworkClock::SetSource(std::function<double()> source) { ClockSource() = std::move(source); }

// Keeps growing after completion. Both readings must come from the same source, or the difference
// means nothing.
double HttpRequest::Elapsed() const { return NetworkClock::Now() - startedAt_; }

// Settles the request once; later calls find done_ set and change nothing. All results are stored
// before the callbacks run, so these can read Ok(), Error() and Body().
void HttpRequest::Complete(long status, std::string error, std::string body) {
    if (done_) return;  // cancelled meanwhile
    status_ = status;
    error_ = std::move(error);
    body_ = std::move(body);
    done_ = true;
    // Taken out of the member first: a callback that calls OnCompleted again is run at once by the
    // done_ branch, and the list being walked does not change.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) cb(*this);
}

void HttpRequest::OnCompleted(std::function<void(HttpRequest&)> callback) {
    if (!callback) return;
    if (done_) {
        if (!cancelled_) callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

bool Http::IsAllowedUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t rest;
    if (lower.rfind("http://", 0) == 0) {
        rest = 7;
    } else if (lower.rfind("https://", 0) == 0) {
        rest = 8;
    } else {
        return false;
    }
    if (url.size() <= rest || url[rest] == '/') return false;
    // Refuses spaces, line breaks and other control characters anywhere in the address.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
    return Start(url, "", options);
}

std::shared_ptr<HttpRequest> Http::Post(const std::string& url, std::string body, const HttpOptions& options) {
    return Start(url, "", options, &body);
}

std::shared_ptr<HttpRequest> Http::Download(const std::string& url, const std::string& path,
                                            const HttpOptions& options) {
    // Without this check an empty path would count as a fetch into memory.
    if (path.empty()) return Begin(url, path, "No download path");
    return Start(url, path, options);
}

// Makes a request with its start time stamped. A given error is posted, not applied here, so the
// caller can still add callbacks; without one the request stays open.
std::shared_ptr<HttpRequest> Http::Begin(const std::string& url, const std::string& path, const std::string& error) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = url;
    request->downloadPath_ = path;
    request->startedAt_ = NetworkClock::Now();
    if (!error.empty()) MainThread::Post([request, error] { request->Complete(0, error, ""); });
    return request;
}

std::shared_ptr<HttpRequest> Http::Start(const std::string& url, const std::string& path,
                                         const HttpOptions& options, std::string* postBody) {
    if (!IsAllowedUrl(url)) {
        Log::Warning("HTTP: refused address " + url);
        return Begin(url, path, "Unsupported address");
    }
    auto request = Begin(url, path, "");
    Send(request, options, postBody);
    return request;
}

}  // namespace Engine
