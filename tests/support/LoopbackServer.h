#pragma once
// A tiny HTTP server on 127.0.0.1 that tests start themselves. In the Routes mode each path
// answers in its own way:
//   /ok                200 "hello"          /missing   404        /error  500
//   /hang              reads the request and never answers
//   /slow              headers and half of the body, then nothing more
//   /big               200 with Content-Length 100000
//   /stream            a chunked body of 100000 bytes (no length given up front)
//   /exact/N           200 with a body of N bytes
//   /garbage           bytes that are not HTTP, then close
//   /redirect          302 to /ok            /redirect-file  302 to file:///etc/passwd
// The other modes answer every request alike, as the test chooses: a status with a body
// (Answer), silence (Hang), or bytes that are not HTTP (Garbage). A request body (by its
// Content-Length) is read before the answer and kept (Bodies).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

class LoopbackServer {
public:
    enum class Mode { Routes, Answer, Hang, Garbage };

    explicit LoopbackServer(Mode mode = Mode::Routes) : mode_(mode) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        acceptor_.join();
        // Joined outside the lock: a connection still being served takes it to record its path.
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (auto& t : workers) t.join();
        ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // From now on every request gets this status and body.
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Answer;
        status_ = status;
        body_ = std::move(body);
    }
    // In Routes mode: `path` answers `body` with `status` (0: never answers), before the
    // built-in routes.
    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        served_[path] = {status, std::move(body)};
    }
    void SetMode(Mode mode) {
        std::lock_guard lock(mutex_);
        mode_ = mode;
    }
    // While held, requests are taken in but answered only once released (a slow line);
    // the routes are looked up at release.
    void Hold(bool held) { held_ = held; }
    int Requests() const { return requests_; }
    // Paths asked for, in order.
    std::vector<std::string> Paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    // The request bodies, in order (empty for a request without one).
    std::vector<std::string> Bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    bool WaitReadable(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void Idle() {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    static void Send(int fd, const std::string& s) {
        std::size_t off = 0;
        while (off < s.size()) {
            ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<std::size_t>(n);
        }
    }
    static std::string Response(int status, const std::string& reason, const std::string& body,
                                const std::string& extra = "") {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }
    static void SendGarbage(int fd) { Send(fd, "\x01\x02 this is not a web server \xff\r\n\r\n"); }

    void Accept() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, fd] {
                Serve(fd);
                ::close(fd);
            });
        }
    }

    void Serve(int fd) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(fd)) return;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<std::size_t>(n));
        }
        std::size_t a = request.find(' ') + 1;
        std::string path = request.substr(a, request.find(' ', a) - a);
        const std::size_t headerEnd = request.find("\r\n\r\n") + 4;
        std::string body = request.substr(headerEnd);
        const std::size_t length = ContentLength(request.substr(0, headerEnd));
        while (body.size() < length) {
            if (!WaitReadable(fd)) return;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            body.append(buf, static_cast<std::size_t>(n));
        }
        Mode mode;
        int status;
        std::string answer;
        {
            std::lock_guard lock(mutex_);
            paths_.push_back(path);
            bodies_.push_back(std::move(body));
            mode = mode_;
            status = status_;
            answer = body_;
        }
        ++requests_;
        while (held_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        switch (mode) {
            case Mode::Routes: Route(fd, path); break;
            case Mode::Answer: Send(fd, Response(status, "Status", answer)); break;
            case Mode::Hang: Idle(); break;
            case Mode::Garbage: SendGarbage(fd); break;
        }
    }

    static std::size_t ContentLength(std::string headers) {
        std::transform(headers.begin(), headers.end(), headers.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::size_t at = headers.find("\r\ncontent-length:");
        if (at == std::string::npos) return 0;
        return static_cast<std::size_t>(std::strtoul(headers.c_str() + at + 17, nullptr, 10));
    }

    void Route(int fd, const std::string& path) {
        std::optional<std::pair<int, std::string>> served;
        {
            std::lock_guard lock(mutex_);
            if (auto it = served_.find(path); it != served_.end()) served = it->second;
        }
        if (served) {
            if (served->first == 0) {
                Idle();
            } else {
                Send(fd, Response(served->first, "Status", served->second));
            }
        } else if (path == "/ok") {
            Send(fd, Response(200, "OK", "hello"));
        } else if (path == "/missing") {
            Send(fd, Response(404, "Not Found", "nope"));
        } else if (path == "/error") {
            Send(fd, Response(500, "Internal Server Error", "oops"));
        } else if (path == "/hang") {
            Idle();
        } else if (path == "/slow") {
            Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(500, 's'));
            Idle();
        } else if (path == "/big") {
            Send(fd, Response(200, "OK", std::string(100000, 'b')));
        } else if (path == "/stream") {
            Send(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
            for (int i = 0; i < 100; ++i) Send(fd, "3e8\r\n" + std::string(1000, 'c') + "\r\n");
            Send(fd, "0\r\n\r\n");
        } else if (path.rfind("/exact/", 0) == 0) {
            Send(fd, Response(200, "OK", std::string(std::stoul(path.substr(7)), 'e')));
        } else if (path == "/garbage") {
            SendGarbage(fd);
        } else if (path == "/redirect") {
            Send(fd, Response(302, "Found", "", "Location: /ok\r\n"));
        } else if (path == "/redirect-file") {
            Send(fd, Response(302, "Found", "", "Location: file:///etc/passwd\r\n"));
        } else {
            Send(fd, Response(404, "Not Found", ""));
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::atomic<bool> held_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    Mode mode_;
    int status_ = 200;
    std::string body_;
    std::vector<std::string> paths_;
    std::vector<std::string> bodies_;
    std::map<std::string, std::pair<int, std::string>> served_;
};

}  // namespace TestSupport
