/*
 * Runs HTTP transfers on one network thread built around a libcurl multi handle. Http::Start
 * checks the address, packs the request into an HttpTransfer and hands it to Network::Submit,
 * which starts the thread when none is running. Loop turns arrivals into easy handles in Begin,
 * drives them together and passes ended, cancelled or shut-down ones to Finish. Finish settles the
 * error text and the download file, then posts the result to the main thread, where
 * HttpRequest::Complete runs. The mutex guards the queue, the stop flag, the thread object and the
 * count.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <list>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine {

// Holds what curl points into while a transfer runs, such as the post body, the error buffer and
// the object itself as OnData's user pointer. It stays on the heap behind a unique_ptr, so moving
// it from queue to list leaves those addresses valid.
struct HttpTransfer {
    std::shared_ptr<HttpRequest> request;
    std::string url;
    HttpOptions options;
    std::string path;      // final file of a download
    std::string tempPath;  // where it is written until complete
    bool post = false;
    std::string postBody;  // sent from here, so it lives as long as the transfer
    std::FILE* file = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static void Deliver(HttpRequest& r, long status, std::string error, std::string body) {
        r.Complete(status, std::move(error), std::move(body));
    }
};

namespace {

namespace fs = std::filesystem;

// Curl calls this on the network thread for each piece of the body; returning anything but n ends
// the transfer with a write error. The two flags keep the real reason for Finish, which tests them
// before curl's own code.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const std::size_t n = size * count;
    // A body of exactly maxBytes passes: with a limit of 100 and 90 received, 10 more are kept and
    // 11 more abort.
    if (t->options.maxBytes != 0 && t->received + n > t->options.maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->received += n;
    if (t->file) {
        if (std::fwrite(data, 1, n, t->file) != n) {
            t->writeFailed = true;
            return 0;
        }
    } else {
        t->body.append(data, n);
    }
    return n;
}

// The name stays in the target's directory, so the rename in Finish does not cross file systems.
// The suffix takes 22 characters and a terminator, within the 32 bytes.
std::string TempNameFor(const std::string& path) {
    static std::mt19937_64 gen{std::random_device{}()};
    static std::mutex m;
    std::lock_guard lock(m);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".part-%016llx", static_cast<unsigned long long>(gen()));
    return path + suffix;
}

class Network {
public:
    Network() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }

    // The wakeup ends a poll Loop may be sitting in, so a new transfer does not wait out the 500
    // ms.
    void Submit(std::unique_ptr<HttpTransfer> t) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            stop_ = false;
            thread_ = std::thread([this] { Loop(); });
        }
        incoming_.push_back(std::move(t));
        ++active_;
        curl_multi_wakeup(multi_);
    }

    void Wake() { curl_multi_wakeup(multi_); }

    int Active() {
        std::lock_guard lock(mutex_);
        return active_;
    }

    // The thread object is moved out under the lock but joined outside it: Loop and Finish take
    // the same mutex, so joining while holding it would deadlock. A Submit after this returns
    // finds no joinable thread and starts a new one.
    void Shutdown() {
        std::thread t;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            t = std::move(thread_);
        }
        curl_multi_wakeup(multi_);
        if (t.joinable()) t.join();
    }

private:
    void Loop() {
        for (;;) {
            bool stop;
            std::vector<std::unique_ptr<HttpTransfer>> arrived;
            {
                std::lock_guard lock(mutex_);
                stop = stop_;
                arrived.swap(incoming_);
            }
            // Arrivals are begun even when stopping, so that transfers still queued are also
            // finished with "Shut down" and their requests complete.
            for (auto& t : arrived) Begin(std::move(t));
            if (stop) {
                while (!running_.empty()) Finish(running_.begin(), CURLE_ABORTED_BY_CALLBACK, "Shut down");
                return;
            }
            int still = 0;
            curl_multi_perform(multi_, &still);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(running_.begin(), running_.end(),
                                       [&](const auto& t) { return t->easy == msg->easy_handle; });
                // The result is passed by value because removing the handle in Finish invalidates
                // msg.
                if (it != running_.end()) Finish(it, msg->data.result, "");
            }
            for (auto it = running_.begin(); it != running_.end();) {
                // Finish erases the element, so the next iterator is taken first; in a std::list
                // it survives that erase.
                auto next = std::next(it);
                if ((*it)->request->IsCancelled()) Finish(it, CURLE_ABORTED_BY_CALLBACK, "Cancelled");
                it = next;
            }
            // Sleeps until a socket is ready, curl has a timer due, a wakeup comes or 500 ms pass.
            // A wakeup sent just before the call is not lost: the poll then returns at once.
            curl_multi_poll(multi_, nullptr, 0, 500, nullptr);
        }
    }

    void Begin(std::unique_ptr<HttpTransfer> t) {
        if (!t->path.empty()) {
            std::error_code ec;
            fs::path parent = fs::path(t->path).parent_path();
            if (!parent.empty()) fs::create_directories(parent, ec);
            t->tempPath = TempNameFor(t->path);
            t->file = std::fopen(t->tempPath.c_str(), "wb");
        }
        t->easy = curl_easy_init();
        // Listed before the checks below, because Finish takes an iterator into running_ and also
        // cleans up a transfer that never got going.
        running_.push_back(std::move(t));
        auto it = std::prev(running_.end());
        HttpTransfer& x = **it;
        if (!x.easy || (!x.path.empty() && !x.file)) {
            Finish(it, CURLE_WRITE_ERROR, x.easy ? "Cannot write " + x.path : "Out of memory");
            return;
        }
        CURL* e = x.easy;
        curl_easy_setopt(e, CURLOPT_URL, x.url.c_str());
        if (x.post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, x.postBody.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(x.postBody.size()));
            // The body goes at once, without waiting for a "100 Continue" a server may never send.
            x.headers = curl_slist_append(x.headers, "Expect:");
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        }
        // Keeps curl from using signals for time-outs, which is unsuitable in a process with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, BRINDLE_PRODUCT_NAME "/" BRINDLE_VERSION_NAME);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, x.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &x);
        if (x.options.timeoutSeconds > 0) {
            // Curl reads 0 as no limit, so tiny values are raised to 1 ms: 0.0005 s gives 0.5 and
            // becomes 1, while 30 s gives 30000.
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, x.options.timeoutSeconds * 1000)));
        }
        if (x.options.stallSeconds > 0) {
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            // Fractions are cut and the minimum is 1, as 0 would switch the check off: 0.5 becomes
            // 1 and 2.9 becomes 2.
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1.0, x.options.stallSeconds)));
        }
        if (x.options.maxBytes > 0) {
            // Lets curl refuse a response whose declared size is already too large; OnData still
            // counts the bytes for answers that declare none.
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(x.options.maxBytes));
        }
        for (const auto& h : x.options.headers) x.headers = curl_slist_append(x.headers, h.c_str());
        if (x.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, x.headers);
        curl_multi_add_handle(multi_, e);
    }

    // Network thread only. A non-empty error is taken as the final text; otherwise the text is
    // chosen from the flags, curl's result and the status, in that order. The status must be read
    // before the easy handle is cleaned up.
    void Finish(std::list<std::unique_ptr<HttpTransfer>>::iterator it, CURLcode result, std::string error) {
        std::unique_ptr<HttpTransfer> t = std::move(*it);
        running_.erase(it);
        long status = 0;
        if (t->easy) {
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            curl_multi_remove_handle(multi_, t->easy);
            curl_easy_cleanup(t->easy);
        }
        curl_slist_free_all(t->headers);
        if (error.empty()) {
            if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                error = "Response larger than " + std::to_string(t->options.maxBytes) + " bytes";
            } else if (t->writeFailed) {
                error = "Cannot write " + t->path;
            } else if (result != CURLE_OK) {
                error = curl_easy_strerror(result);
                if (t->errorBuffer[0]) error += std::string(": ") + t->errorBuffer;
            } else if (status >= 400) {
                error = "HTTP " + std::to_string(status);
            }
        }
        if (t->file) {
            // Closing flushes buffered bytes and can fail on a full disk, so the file is renamed
            // into place only after a successful close.
            bool closed = std::fclose(t->file) == 0;
            t->file = nullptr;
            std::error_code ec;
            if (error.empty() && !closed) error = "Cannot write " + t->path;
            if (error.empty()) {
                fs::rename(t->tempPath, t->path, ec);
                // The message is built before the remove below overwrites ec.
                if (ec) error = "Cannot write " + t->path + ": " + ec.message();
            }
            if (!error.empty()) fs::remove(t->tempPath, ec);
        }
        // The request (and the callbacks it holds) is only ever released on the main thread.
        auto request = std::move(t->request);
        MainThread::Post([request, status, error = std::move(error), body = std::move(t->body)]() mutable {
            HttpTransfer::Deliver(*request, status, std::move(error), std::move(body));
        });
        // Counted down after the hand-over, so "nothing active" means "everything posted".
        std::lock_guard lock(mutex_);
        --active_;
    }

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::thread thread_;
    bool stop_ = false;
    int active_ = 0;
    std::vector<std::unique_ptr<HttpTransfer>> incoming_;
    std::list<std::unique_ptr<HttpTransfer>> running_;  // network thread only
};

// Never destroyed: the network thread may still run while the process exits.
Network& Net() {
    static Network* n = new Network();
    return *n;
}

}  // namespace

// Main thread only. Setting done_ here makes the later Complete posted by Finish return without
// effect. The atomic flag is what Loop sees, and the wakeup makes it look soon.
void HttpRequest::Cancel() {
    if (done_) return;
    cancelled_ = true;
    done_ = true;
    error_ = "Cancelled";
    body_.clear();
    callbacks_.clear();
    Net().Wake();
}

std::shared_ptr<HttpRequest> Http::Start(const std::string& url, const std::string& path,
                                         const HttpOptions& options, std::string* postBody) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = url;
    request->downloadPath_ = path;
    request->startedAt_ = NetworkClock::Now();
    if (!IsAllowedUrl(url)) {
        Log::Warning("HTTP: refused address " + url);
        // Posted rather than completed here, so the caller gets the request back and can add
        // callbacks before it fails.
        MainThread::Post([request] { request->Complete(0, "Unsupported address", ""); });
        return request;
    }
    auto t = std::make_unique<HttpTransfer>();
    t->request = request;
    t->url = url;
    t->options = options;
    t->path = path;
    if (postBody) {
        t->post = true;
        t->postBody = std::move(*postBody);
    }
    Net().Submit(std::move(t));
    return request;
}

int Http::Active() { return Net().Active(); }

void Http::Shutdown() { Net().Shutdown(); }

}  // namespace Engine
