/*
 * Runs a small HTTP endpoint inside the test process. One thread polls the listening socket and
 * gives each accepted connection its own worker, which reads as far as the blank line after the
 * headers, logs the path and replies once as the current mode says. The test thread sets mode,
 * status and body under the mutex the workers also take, so a change applies to requests whose
 * headers are complete afterwards. The destructor raises a stop flag that the accept, read and
 * hang loops check, so a silent connection does not hold up shutdown.
 */
#pragma once
// A loopback HTTP server whose answer to every request the test chooses: a status with a
// body, silence (it reads the request and never answers), or bytes that are not HTTP.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace HomeTest {

class HomeServer {
public:
    enum class Mode { Answer, Hang, Garbage };

    HomeServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The port stays zero, so the kernel picks a free one at bind; getsockname then reads it
        // back for Url.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~HomeServer() {
        stop_ = true;
        // Joined first: once the acceptor has ended, nothing adds to workers_ and the swap takes
        // them all.
        acceptor_.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        // Joined without the lock, because a worker may still need mutex_ to log its path.
        for (auto& t : workers) t.join();
        ::close(listener_);
    }
    HomeServer(const HomeServer&) = delete;
    HomeServer& operator=(const HomeServer&) = delete;

    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // One lock covers all three fields, so no reply pairs a new status with an old body.
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Answer;
        status_ = status;
        body_ = std::move(body);
    }
    void SetMode(Mode mode) {
        std::lock_guard lock(mutex_);
        mode_ = mode;
    }
    int Requests() const { return requests_; }
    // Paths asked for, in order.
    std::vector<std::string> Paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    static void Send(int fd, const std::string& s) {
        std::size_t off = 0;
        while (off < s.size()) {
            // The client may have hung up already; MSG_NOSIGNAL turns a fatal SIGPIPE into an
            // error return.
            ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<std::size_t>(n);
        }
    }
    void Accept() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit is how soon an idle acceptor notices stop_.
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
            pollfd p{fd, POLLIN, 0};
            if (stop_) return;
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<std::size_t>(n));
        }
        Mode mode;
        int status;
        std::string body;
        {
            std::lock_guard lock(mutex_);
            // For "GET /a HTTP/1.1", a is 4 and the next space is at 6, so the path is the 2
            // characters "/a".
            std::size_t a = request.find(' ') + 1;
            paths_.push_back(request.substr(a, request.find(' ', a) - a));
            mode = mode_;
            status = status_;
            body = body_;
        }
        // Counted before any reply, so a client holding its answer finds both the count and the
        // path recorded.
        ++requests_;
        if (mode == Mode::Hang) {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else if (mode == Mode::Garbage) {
            Send(fd, "\x01\x02 not a web server \xff\r\n\r\n");
        } else {
            Send(fd, "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    Mode mode_ = Mode::Answer;
    int status_ = 200;
    std::string body_;
    std::vector<std::string> paths_;
};

}  // namespace HomeTest
