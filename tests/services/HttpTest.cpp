/*
 * Runs the asynchronous HTTP client against a loopback server and checks statuses, error texts,
 * time limits, size limits, refused addresses, cancelling, downloads to disk and shutdown. A
 * transfer works on a network thread and hands its completion to the main-thread queue, so a
 * finished request shows as done after MainThread::Drain(). The helpers take that path in halves:
 * one pumps the queue until a given request is done, another waits for the network without
 * draining, and a third does both in order. Engine state is reset around each test, and each test
 * has its own server and directory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LoopbackServer.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "tests/services/TempDir.h"
#include "tests/support/EngineReset.h"

using namespace Engine;
using TestSupport::LoopbackServer;
using ServicesTest::TempDir;

namespace {

// Pumps the main-thread queue until the request completes (or a generous limit passes).
void WaitFor(const HttpRequest& request, double seconds = 10) {
    // The steady clock is not moved by changes to the system time. The limit turns a request that
    // never ends into a failed IsDone() check in the caller instead of a hung run, so callers have
    // to make that check.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Until the network thread has handed everything over (without running it).
void WaitNetwork() {
    // Returns silently when the ten seconds are over; a caller that depends on an idle network
    // checks Http::Active() itself.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Http::Active() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The order matters: a drain made while a request is still in flight would miss the completion
// that request queues afterwards.
void WaitIdle() {
    WaitNetwork();
    MainThread::Drain();
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so it fails a comparison with expected content.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files in the directory other than the expected one (left-over partial downloads).
int StrayFiles(const std::string& dir, const std::string& keep) {
    int n = 0;
    std::error_code ec;
    // With the error_code overload a missing directory gives an empty range instead of an
    // exception, so the count is then 0.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        // Only the last part of the path is compared, and subfolders are not entered, though a
        // subfolder counts as one entry. An empty keep matches no entry, so everything in the
        // directory is counted.
        if (e.path().filename() != keep) ++n;
    }
    return n;
}

// The server and the directory are members, so they are built before SetUp() and destroyed after
// TearDown(): the engine reset at the end still runs with both in place.
class HttpFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The loopback server must be reached directly, whatever proxy the machine has.
        setenv("no_proxy", "*", 1);
        // Both spellings are set because libraries differ in the one they read; the last argument
        // overwrites a value the environment already has.
        setenv("NO_PROXY", "*", 1);
    }
    void SetUp() override { TestSupport::ResetEngine(); }
    void TearDown() override { TestSupport::ResetEngine(); }
    LoopbackServer server;
    TempDir dir;
};

}  // namespace

TEST_F(HttpFixture, AnswersAndErrors) {
    // A maxBytes of 0 means no limit, as /ok delivers its five bytes with it. The limit itself is
    // still allowed: with 1000, /exact/1000 succeeds and /exact/1001 fails. A body over the limit
    // keeps status 200, because the status had arrived before the transfer was given up.
    struct Case {
        const char* path;
        double timeout;
        std::size_t maxBytes;
        bool ok;
        long status;
        const char* error;  // a part of the error text
        std::string body;
    } cases[] = {
        {"/ok", 5, 0, true, 200, "", "hello"},
        {"/redirect", 5, 0, true, 200, "", "hello"},
        {"/missing", 5, 0, false, 404, "HTTP 404", "nope"},
        {"/error", 5, 0, false, 500, "HTTP 500", "oops"},
        {"/hang", 0.3, 0, false, 0, "Timeout", ""},
        {"/big", 5, 1000, false, 200, "Response larger than 1000 bytes", ""},
        {"/stream", 5, 1000, false, 200, "Response larger than 1000 bytes", ""},
        {"/exact/1000", 5, 1000, true, 200, "", std::string(1000, 'e')},
        {"/exact/1001", 5, 1000, false, 200, "Response larger than 1000 bytes", ""},
        {"/garbage", 5, 0, false, 0, "", ""},
        {"/redirect-file", 5, 0, false, 302, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpOptions options;
        options.timeoutSeconds = c.timeout;
        options.maxBytes = c.maxBytes;
        auto request = Http::Get(server.Url(c.path), options);
        // Even a very fast answer cannot be done here, since nothing has drained the main-thread
        // queue since the request was started.
        EXPECT_FALSE(request->IsDone());
        WaitFor(*request);
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Ok(), c.ok) << request->Error();
        EXPECT_EQ(request->StatusCode(), c.status);
        // An empty expected text is found at position 0 of any string, so those rows accept any
        // error; the next check makes sure that a failed request has one at all.
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
        if (!c.ok) {
            EXPECT_FALSE(request->Error().empty());
        }
        // An HTTP error such as 404 still delivers the server's body. The remaining failures, such
        // as /hang or the rows over the limit, are left out of the comparison.
        if (c.ok || c.status >= 400) {
            EXPECT_EQ(request->Body(), c.body);
        }
    }
}

// A line gone quiet ends the request even when the whole may take any time.
TEST_F(HttpFixture, AnAnswerThatStopsComingEndsAfterItsStallTime) {
    for (const char* path : {"/hang", "/slow"}) {
        SCOPED_TRACE(path);
        HttpOptions options;
        // Zero switches off the limit on the whole request, which leaves the one-second stall
        // limit to end it well within the ten seconds of WaitFor().
        options.timeoutSeconds = 0;
        options.stallSeconds = 1;
        auto request = Http::Get(server.Url(path), options);
        WaitFor(*request);
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Ok());
        EXPECT_NE(request->Error().find("Timeout"), std::string::npos) << request->Error();
    }
    HttpOptions options;
    // The counterpart: the same stall limit must not end an answer that keeps coming.
    options.stallSeconds = 1;
    auto request = Http::Get(server.Url("/stream"), options);
    WaitFor(*request);
    EXPECT_TRUE(request->Ok()) << request->Error();
}

TEST_F(HttpFixture, OnlyWebAddressesAreFetched) {
    const char* refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "http://",
                             "https:///path",      "javascript:x",      "",                    "http://exa mple.com/",
                             "dict://127.0.0.1:11211/"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Http::IsAllowedUrl(url));
        auto request = Http::Get(url);
        // One drain is enough, with no wait for the network, because a refused address never
        // becomes a transfer.
        MainThread::Drain();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), "Unsupported address");
    }
    // The scheme is matched without regard to case. These two are only checked and not fetched.
    for (const char* url : {"http://127.0.0.1/", "HTTPS://example.com/a?b=c"}) {
        EXPECT_TRUE(Http::IsAllowedUrl(url)) << url;
    }
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(HttpFixture, CompletionRunsOnTheMainThreadOnly) {
    auto request = Http::Get(server.Url("/ok"));
    int calls = 0;
    request->OnCompleted([&](HttpRequest& r) {
        EXPECT_TRUE(MainThread::IsMainThread());
        EXPECT_EQ(r.Body(), "hello");
        ++calls;
    });
    WaitNetwork();  // finished on the network thread, not yet run
    EXPECT_EQ(calls, 0);
    MainThread::Drain();
    EXPECT_EQ(calls, 1);
    // The request is already done, so the callback runs inside OnCompleted() and the count rises
    // without another drain.
    request->OnCompleted([&](HttpRequest&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(HttpFixture, CancelEndsTheRequestAtOnce) {
    // The 30 seconds are longer than the ten that WaitNetwork() allows, so an Active() of 0
    // further down can only come from the abort and not from the time-out.
    auto request = Http::Get(server.Url("/hang"), HttpOptions{30, 0, {}});
    bool called = false;
    request->OnCompleted([&](HttpRequest&) { called = true; });
    // Let the request reach the server first.
    for (int i = 0; i < 500 && server.Requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    request->Cancel();
    // No drain comes between Cancel() and these checks: the cancelled state is set before the call
    // returns.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Ok());
    EXPECT_EQ(request->Error(), "Cancelled");
    // Gives the network thread time to hand over its own ending, which must neither call the
    // callback nor replace the "Cancelled" error.
    WaitIdle();
    EXPECT_EQ(Http::Active(), 0);  // aborted, not left to its 30 s time-out
    EXPECT_FALSE(called);
    EXPECT_EQ(request->Error(), "Cancelled");
}

TEST_F(HttpFixture, DownloadsAppearOnlyWhenComplete) {
    const std::string target = dir.File("cache/PushAsset/com.example.app");
    // The rows share one target and depend on their order: the first finds no file and must leave
    // none, the second creates it, the next two fail and must leave "hello" alone, and the last
    // replaces it with "eee".
    struct Case {
        const char* path;
        double timeout;
        bool ok;
        const char* content;  // what the target holds afterwards
    } cases[] = {
        {"/missing", 5, false, nullptr},
        {"/ok", 5, true, "hello"},
        // A failure keeps the file of an earlier download.
        {"/slow", 0.3, false, "hello"},
        {"/error", 5, false, "hello"},
        {"/exact/3", 5, true, "eee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpOptions options;
        options.timeoutSeconds = c.timeout;
        auto request = Http::Download(server.Url(c.path), target, options);
        WaitFor(*request);
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Ok(), c.ok) << request->Error();
        // A download's content goes to the file, so the body stays empty even on success.
        EXPECT_EQ(request->Body(), "");
        if (c.content) {
            EXPECT_EQ(ReadFile(target), c.content);
        } else {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        EXPECT_EQ(StrayFiles(dir.File("cache/PushAsset"), "com.example.app"), 0);
    }
}

TEST_F(HttpFixture, ACancelledDownloadLeavesNoFile) {
    const std::string target = dir.File("cache/file");
    auto request = Http::Download(server.Url("/slow"), target, HttpOptions{30, 0, {}});
    for (int i = 0; i < 500 && server.Requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    request->Cancel();
    // Cancel() marks the request at once, but the network thread may still be busy with the
    // transfer; the directory is looked at after that has ended.
    WaitIdle();
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(StrayFiles(dir.File("cache"), ""), 0);
}

TEST_F(HttpFixture, ShutdownEndsWhatIsInFlight) {
    auto request = Http::Get(server.Url("/hang"), HttpOptions{30, 0, {}});
    for (int i = 0; i < 500 && server.Requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Http::Shutdown();
    // There is no wait before this single drain, so Shutdown() itself must have ended the request
    // and queued its completion.
    MainThread::Drain();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Shut down");
    // The client starts again on the next request.
    auto again = Http::Get(server.Url("/ok"));
    WaitFor(*again);
    EXPECT_TRUE(again->Ok());
}

namespace {

// Time-outs need real seconds in every mode: the fixed-step clock that a headless run steps
// far faster than real time does not move the network clock, and a frame nobody runs does not
// stop it.
TEST_F(HttpFixture, TheNetworkClockIsRealTimeAlsoOnTheFixedStepClock) {
    // Hides the fixture's server of the same name with one in Hang mode, which keeps the request
    // open while the time is measured.
    LoopbackServer server(LoopbackServer::Mode::Hang);
    Time::Reset(ClockMode::FixedStep);
    auto request = Http::Get(server.Url("/"), HttpOptions{30, 0, {}});
    const double before = NetworkClock::Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // sleep_for() sleeps at least the time given, so 0.03 is a sure lower bound. There is no upper
    // bound, because a busy machine may sleep longer.
    EXPECT_GE(NetworkClock::Now() - before, 0.03);
    EXPECT_GE(request->Elapsed(), 0.03);
    EXPECT_EQ(Time::realtimeSinceStartup(), 0.0);
    // The local server goes away at the end of this body, before the fixture's reset, so the
    // request is ended while its server still exists.
    request->Cancel();
}

}  // namespace
