#pragma once
// Fetches the update configuration from the game server ("gameServer" setting, path
// /WordServer/quillet.json). OnConfigDownloaded is raised exactly once per download: with the
// body, or with an empty text on an HTTP or network error or when no answer came within
// 4 seconds (real time, also headless). Without a game server nothing is fetched: the empty text comes at
// once, so nothing waits for a server that is not there.
#include <memory>
#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/net/Http.h"

namespace Brindle::Strategy::Update {

class ConfigDownloader : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr const char* kGameServerSetting = "gameServer";
    // None: a game server is something the player's build is pointed at, never guessed.
    static constexpr const char* kDefaultGameServer = "";
    static constexpr const char* kConfigPath = "/WordServer/quillet.json";
    static constexpr float timeOutLimit = 4.0f;
    // Nobody needs a configuration this large; a longer answer is an error.
    static constexpr std::size_t kMaxBytes = 256u * 1024u;

    using ConfigDownloadedEvent = Engine::Event<const std::string&>;

    // The "gameServer" setting without blanks around it and trailing slashes; empty when none
    // is configured.
    static std::string GameServer();
    static bool HasGameServer() { return !GameServer().empty(); }
    // The game server's address and the document's path; empty without a game server.
    static std::string DefaultUrl();

    const std::string& Url() const { return url; }
    void SetUrl(std::string value) { url = std::move(value); }

    ConfigDownloadedEvent& OnConfigDownloaded() { return GetEvent(onConfigDownloaded); }

    // Stops a download in progress (which then never answers) and starts a new one.
    void StartDownload();

    bool IsDownloaded() const { return isDownloaded; }
    bool IsTimeOut() const { return isTimeOut; }

protected:
    void OnDestroy() override;

private:
    Engine::Routine Download();
    Engine::Routine WaitTimeOut();
    void StopSequences();

    std::string url = DefaultUrl();
    std::unique_ptr<ConfigDownloadedEvent> onConfigDownloaded;
    Engine::RoutineHandle downloadSequence;
    Engine::RoutineHandle timeOutSequence;
    std::shared_ptr<Engine::HttpRequest> request;
    bool isDownloaded = false;
    bool isTimeOut = false;
};

}  // namespace Brindle::Strategy::Update
