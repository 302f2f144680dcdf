// The reset between tests: what one test leaves behind does not reach the next one run in
// the same program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Fonts.h"
#include "tests/services/TempDir.h"
#include "tests/support/EngineReset.h"

using namespace Engine;
using ServicesTest::TempDir;
using TestSupport::LoopbackServer;

namespace {

// Each case leaves something behind as a test might, resets as the fixtures do between
// tests, and looks as the next test would.
TEST(EngineReset, NothingATestLeavesBehindReachesTheNext) {
    // Requests to the loopback server must not go through a proxy set on the machine.
    setenv("no_proxy", "*", 1);
    // Only the second directory gets a font, so a path remembered from the first shows up as the
    // wrong answer.
    TempDir first;
    TempDir second;
    second.Write("res/Brindle/Fonts/Main.ttf", "font");
    LoopbackServer server(LoopbackServer::Mode::Hang);
    // Declared outside the cases because one function starts the request and another examines it,
    // both by reference.
    std::shared_ptr<HttpRequest> request;
    bool completed = false;

    // leave makes the mess and look checks from the next test's side; a reset runs between them.
    struct Case {
        const char* name;
        std::function<void()> leave;
        std::function<void()> look;
    };
    const Case cases[] = {
        {"a font resolved in another resource directory",
         [&] {
             Paths::SetResourcesDir(first.File("res"));
             // The first directory has no font, so the system's file is the answer here. If that
             // answer outlived the reset, the second directory's own font would not be found.
             EXPECT_EQ(Fonts::ResolveFile(Fonts::kDefaultFontPath), Fonts::kSystemFallbackFile);
         },
         [&] {
             Paths::SetResourcesDir(second.File("res"));
             EXPECT_EQ(Fonts::ResolveFile(Fonts::kDefaultFontPath), second.File("res/Brindle/Fonts/Main.ttf"));
         }},
        {"a request still waiting for its answer",
         [&] {
             // The time-out of 30 s is far longer than the test, so the reset has to end the
             // request itself.
             request = Http::Get(server.Url("/"), HttpOptions{30, 0, {}});
             request->OnCompleted([&](HttpRequest&) { completed = true; });
             // Waits up to about a second (500 times 2 ms) for the request to reach the server, so
             // that the reset meets one truly in flight.
             for (int i = 0; i < 500 && server.Requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
         },
         [&] {
             EXPECT_TRUE(request->IsDone());
             EXPECT_TRUE(completed) << "its completion runs before the next test, not in it";
             EXPECT_EQ(Http::Active(), 0);
             EXPECT_EQ(MainThread::Pending(), 0u);
         }},
        {"a preference store open on another data directory",
         [&] {
             Paths::SetDataDir(first.Path());
             // Written while the first directory is in use. A store still open after the reset
             // would return "behind" although the data directory has changed.
             Prefs::Store().SetString("left", "behind");
         },
         [&] {
             Paths::SetDataDir(second.Path());
             std::string value;
             EXPECT_FALSE(Prefs::Store().TryGetString("left", value)) << value;
         }},
        {"a setting", [] { Settings::SetString("gameServer", "http://127.0.0.1:1"); },
         [] { EXPECT_EQ(Settings::GetString("gameServer", "default"), "default"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This first reset gives the case a clean start; the one after leave is the reset under
        // test.
        TestSupport::ResetEngine();
        c.leave();
        TestSupport::ResetEngine();
        c.look();
    }
    // Clears what the last case set up while the temporary directories and the server still exist,
    // as they are destroyed when the test returns.
    TestSupport::ResetEngine();
}

}  // namespace
