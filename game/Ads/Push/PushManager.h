#pragma once
// The cross-promotion panel: tiles for the publisher's other apps, a tap opens the app's store
// page. The configuration and one picture per app (PNG or WebP) come from the promotion server
// ("promotionServer" setting, else the game server) and are cached in the data directory, so
// a later start without network still has them. Nothing downloaded is run: tiles are decoded
// as pictures and nothing else, and only under names that are safe package ids. Without a
// server, or when it does not answer in time, there is no panel and nothing waits for one.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/net/Http.h"
#include "engine/render/Sprite.h"
#include "game/Ads/IPushManager.h"
#include "game/Ads/Push/PushConfig.h"

namespace Engine {
class GameObject;
}

namespace Brindle::Ads::PushUtil {

enum class SizeMode { Auto = 0, Custom = 1, Server = 2 };

struct PanelSettingData {
    Engine::Vec2 DesignSize{220, 220};
    PushUtil::SizeMode SizeMode = PushUtil::SizeMode::Auto;
    // The native ad's place along the bottom: the panel takes it instead.
    Engine::Vec2 PanelSize{960, 180};
    Engine::Vec2 CellSize{150, 150};
    Engine::Vec2 CellSpacing{60, 20};
    // The tiles' shown height.
    float PanelHeight = 150;
};

class PushManager : public GameFramework::SingletonBehaviour<PushManager>, public IPushManager {
public:
    static constexpr const char* kPromotionServerSetting = "promotionServer";
    static constexpr const char* kServerPath = "/WordServer/CrossPromote_Pin4HP/";
    static constexpr const char* kConfigName = "PushConfig";
    static constexpr const char* kAssetFolder = "PushAsset";
    static constexpr float kConfigTimeOut = 4.0f;
    static constexpr float kAssetTimeOut = 8.0f;
    // A tile is a small picture; anything larger is refused before it is decoded.
    static constexpr std::size_t kMaxAssetBytes = 512u * 1024u;
    static constexpr int kMaxAssetSide = 1024;
    static constexpr float kReportInterval = 5.0f;
    // What the server names never becomes a preference key of its own: a package's install
    // state lives under this prefix, the reports not sent yet in one record of their own
    // (kept until sent, so a quit loses none).
    static constexpr const char* kInstalledPrefix = "Brindle_Push_Installed_";
    static constexpr const char* kReportsKey = "Brindle_Push_Reports";
    static constexpr std::size_t kMaxQueuedReports = 256;
    static constexpr const char* kPanelName = "PushPanel";

    // The server's promotion folder ("<server>/WordServer/CrossPromote_Pin4HP/"), empty
    // without a server.
    static std::string DefaultServerUrl();

    // The canvas the panel is built on (the scene's, set by whoever creates the manager).
    void SetCanvas(Engine::GameObject* value);
    void SetServerUrl(std::string value) { serverURL = std::move(value); }
    const std::string& ServerUrl() const { return serverURL; }

    bool IsPushLoaded() const override;
    int Push() override;
    void Pull() override;
    int ShowedCount() const { return static_cast<int>(showedDic.size()); }
    void Report(int type, const std::string& name);

    // State, for the screens and tests.
    bool IsLoadOver() const { return isLoadOver; }
    bool IsAllAssetLoad() const { return isAllAssetLoad; }
    int PushCount() const { return pushCount; }
    int DownLoadTimes() const { return downLoadTimes; }
    const std::optional<PushConfig>& Config() const { return pushConfig; }
    bool HasTile(const std::string& packageName) const { return assetDic.count(packageName) > 0; }
    Engine::GameObject* Panel() const { return ppc.get(); }
    static std::string CacheFolder();
    // Where a package's tile is cached; empty for a name that is not a safe package id.
    static std::string AssetPath(const std::string& packageName);
    // The preference key of a package's install state (1 not installed, 2 installed); empty
    // for a name that is not a package id.
    static std::string InstalledKey(const std::string& packageName);
    // Reports queued and not sent yet, oldest first.
    std::size_t QueuedReports() const { return queue.size(); }

    float Interval = 45.0f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadConfigChain();
    Engine::Routine SendReports();
    void CheckInstalls();
    void LoadQueuedReports();
    void StoreQueuedReports();
    void LoadAssets();
    bool IsPromotable(const PushItem& item) const;
    void BuildPanel();
    void LayOut();

    std::string serverURL = DefaultServerUrl();
    std::string appPackageName;
    bool eliminateSelf = true;
    PanelSettingData psd;
    std::optional<PushConfig> pushConfig;
    std::map<std::string, std::shared_ptr<const Engine::Sprite>> assetDic;
    std::map<std::string, Engine::Ref<Engine::GameObject>> showedDic;
    std::vector<std::string> showOrder;
    std::vector<std::string> InstalledList;
    Engine::Ref<Engine::GameObject> canvas;
    Engine::Ref<Engine::GameObject> ppc;
    bool isLoadOver = false;
    bool isAllAssetLoad = false;
    int pushCount = 0;
    std::deque<std::pair<std::string, int>> queue;
    int downLoadTimes = 4;
    std::shared_ptr<Engine::HttpRequest> request;
    Engine::RoutineHandle chain;
};

}  // namespace Brindle::Ads::PushUtil
