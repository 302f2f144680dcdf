#pragma once
// HTTP GET and POST on a network thread (libcurl; in the browser build the page's fetch, see
// web/HttpWeb.cpp); every completion is handed to the main thread. Only http and https
// addresses are fetched, also across redirects (a POST follows none).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct HttpOptions {
    // Whole request, connection included. 0: no limit.
    double timeoutSeconds = 30.0;
    // No byte for this long, once connected or while waiting for the answer, ends the request
    // with a time-out (a phone's line that dropped without a word). Whole seconds; 0: none.
    double stallSeconds = 0;
    // A longer body aborts the request with an error. 0: no limit.
    std::size_t maxBytes = 16u << 20;
    // The answer may come from the browser's HTTP cache: for addresses whose content never
    // changes (hashed names). Only the browser build has such a cache; others ignore it.
    bool cacheable = false;
    // Extra request headers, "Name: value".
    std::vector<std::string> headers;
};

// The clock of network time-outs: real seconds in every mode, also headless, where the game
// clock runs many times faster than any server answers. Tests may put their own clock in.
class NetworkClock {
public:
    static double Now();
    // A test's clock; null: the steady clock again.
    static void SetSource(std::function<double()> source);
};

class HttpRequest {
public:
    const std::string& Url() const { return url_; }
    // Seconds on the network clock since the request was started.
    double Elapsed() const;
    // True once the request finished, failed or was cancelled (read on the main thread).
    bool IsDone() const { return done_; }
    // Lets a routine `co_await` the request (shared pointer or reference).
    bool keepWaiting() const { return !done_; }
    // Finished with a status below 400 (and, for a download, the file is in place).
    bool Ok() const { return done_ && error_.empty(); }
    // Empty on success; else the network error ("Timeout was reached: ..."), "HTTP 404",
    // "Response larger than N bytes" or "Cancelled".
    const std::string& Error() const { return error_; }
    // The server's status, 0 when none arrived.
    long StatusCode() const { return status_; }
    // The response body (empty for a download to a file).
    const std::string& Body() const { return body_; }
    std::vector<std::uint8_t> BodyBytes() const { return {body_.begin(), body_.end()}; }
    // For a download: the file written on success.
    const std::string& DownloadPath() const { return downloadPath_; }
    // Stops the request: it reads done at once with the error "Cancelled", the completion
    // callbacks do not run, and a download leaves no file behind.
    void Cancel();
    bool IsCancelled() const { return cancelled_; }
    // Runs on the main thread when the request finishes (at once if it has); not on Cancel.
    void OnCompleted(std::function<void(HttpRequest&)> callback);

private:
    friend class Http;
    friend struct HttpTransfer;
    void Complete(long status, std::string error, std::string body);

    std::string url_;
    std::string downloadPath_;
    double startedAt_ = 0;
    bool done_ = false;
    long status_ = 0;
    std::string error_;
    std::string body_;
    std::vector<std::function<void(HttpRequest&)>> callbacks_;
    // Read by the network thread.
    std::atomic<bool> cancelled_{false};
};

class Http {
public:
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    // Sends `body` (give its "Content-Type: ..." in the options' headers). A redirect is not
    // followed: it reads as finished with its 3xx status.
    static std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                             const HttpOptions& options = {});
    // Fetches into `path`: written under a temporary name beside it and renamed when
    // complete, so a failed download never leaves a partial file (an older file stays).
    static std::shared_ptr<HttpRequest> Download(const std::string& url, const std::string& path,
                                                 const HttpOptions& options = {});
    // An address the client would fetch: http or https with a host.
    static bool IsAllowedUrl(const std::string& url);
    // Requests still on the network thread.
    static int Active();
    // Aborts everything in flight and stops the network thread (exit, tests).
    static void Shutdown();

private:
    static std::shared_ptr<HttpRequest> Start(const std::string& url, const std::string& path,
                                              const HttpOptions& options, std::string* postBody = nullptr);
};

}  // namespace Engine
