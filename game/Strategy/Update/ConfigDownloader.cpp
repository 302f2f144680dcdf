/*
 * Downloads a text from a configurable server and reports the result through one event.
 * StartDownload runs two routines side by side, the request and a time limit; the first to finish
 * stops the other and raises the event. The two flags and the shared request handle are how the
 * routines see each other's state.
 */
#include "game/Strategy/Update/ConfigDownloader.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace Brindle::Strategy::Update {

// A setting of "  host// " ends as "host"; one of only blanks or slashes ends empty, which
// switches the download off.
std::string ConfigDownloader::GameServer() {
    std::string server = Engine::Settings::GetString(kGameServerSetting, kDefaultGameServer);
    const auto first = server.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    server.erase(0, first);
    server.erase(server.find_last_not_of(" \t\r\n") + 1);
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server;
}

std::string ConfigDownloader::DefaultUrl() {
    const std::string server = GameServer();
    return server.empty() ? server : server + kConfigPath;
}

void ConfigDownloader::StartDownload() {
    // Comes first so that routines of an earlier download can neither answer nor change the flags
    // reset below.
    StopSequences();
    isDownloaded = false;
    isTimeOut = false;
    if (url.empty()) {
        // No server to ask: answered at once, as an error would be, so the cache applies.
        isDownloaded = true;
        OnConfigDownloaded().Invoke(std::string());
        return;
    }
    downloadSequence = StartRoutine(Download());
    timeOutSequence = StartRoutine(WaitTimeOut());
}

void ConfigDownloader::StopSequences() {
    downloadSequence.Stop();
    timeOutSequence.Stop();
    if (request) request->Cancel();
    request.reset();
}

void ConfigDownloader::OnDestroy() {
    if (request) request->Cancel();
    request.reset();
    GameFrameworkBehaviour::OnDestroy();
}

Engine::Routine ConfigDownloader::Download() {
    Engine::HttpOptions options;
    // The time-out below answers first; this only frees the network thread later.
    options.timeoutSeconds = 30.0;
    options.maxBytes = kMaxBytes;
    // The member lets other methods cancel the request; the local copy keeps the result readable
    // after the member is reset.
    auto pending = Engine::Http::Get(url, options);
    request = pending;
    while (!pending->IsDone()) co_await Engine::NextFrame();

    isDownloaded = true;
    if (isTimeOut) co_return;
    // The time limit is stopped before the event is raised, so a slow handler cannot lead to a
    // second answer.
    timeOutSequence.Stop();
    request.reset();
    if (!pending->Ok()) {
        Engine::Log::Error("AppUpdate: " + pending->Error());
        OnConfigDownloaded().Invoke(std::string());
        co_return;
    }
    Engine::Log::Info("AppUpdate: Request success.");
    OnConfigDownloaded().Invoke(pending->Body());
}

Engine::Routine ConfigDownloader::WaitTimeOut() {
    // Real seconds, also headless: the game clock would give a server a fraction of them.
    const double until = Engine::NetworkClock::Now() + timeOutLimit;
    co_await Engine::WaitUntil([until] { return Engine::NetworkClock::Now() >= until; });
    isTimeOut = true;
    if (isDownloaded) co_return;
    downloadSequence.Stop();
    if (request) request->Cancel();
    request.reset();
    Engine::Log::Error("AppUpdate: Timeout.");
    OnConfigDownloaded().Invoke(std::string());
}

}  // namespace Brindle::Strategy::Update
