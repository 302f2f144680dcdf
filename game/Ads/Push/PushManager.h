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

// How the panel is sized: Auto from the tiles' height alone, Custom from the build's
// settings, Server from the configuration's "PanelSetting".
enum class SizeMode { Auto = 0, Custom = 1, Server = 2 };
// Custom: the ad policy pushes and pulls the panel; Auto: it is pushed by itself a moment
// after every change of screen.
enum class ShowMode { Auto = 0, Custom = 1 };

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

// Where the panel and its tiles go for a number of shown tiles, in canvas units.
struct PanelLayout {
    Engine::Vec2 panelSize;
    Engine::Vec2 spacing;
    Engine::Vec2 tileScale;
    // Tile centres, from the panel's centre, left to right.
    std::vector<Engine::Vec2> positions;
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
    // The build's panel: size mode ("auto", "custom", "server"), the custom geometry as
    // "WxH", the show mode ("custom", "auto") and the auto mode's delay in seconds.
    static constexpr const char* kSizeModeSetting = "promotionSizeMode";
    static constexpr const char* kPanelSizeSetting = "promotionPanelSize";
    static constexpr const char* kCellSizeSetting = "promotionCellSize";
    static constexpr const char* kCellSpacingSetting = "promotionCellSpacing";
    static constexpr const char* kShowModeSetting = "promotionShowMode";
    static constexpr const char* kShowDelaySetting = "promotionShowDelay";
    // The panel never grows out of the strip the result screens keep free at the bottom,
    // whatever a setting or the server asks for, so it never covers their buttons.
    static constexpr float kMaxPanelHeight = 180;
    static constexpr float kMinPanelHeight = 60;
    static constexpr float kMaxShowDelay = 60;
    static constexpr float kTileGap = 8;

    // The panel's layout for `shown` tiles on a canvas `canvasWidth` wide.
    static PanelLayout LayOutPanel(const PanelSettingData& data, int shown, float canvasWidth);
    // The build's settings and, in the Server mode, the configuration's panel, as one
    // geometry within the strip's bounds.
    static PanelSettingData PanelData(const PushConfig* config);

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
    const PanelSettingData& PanelData() const { return psd; }
    ShowMode CurrentShowMode() const { return showMode; }
    // A new screen: the tiles are put up afresh, on a hidden panel; in the Auto show mode
    // the panel is pushed Delay seconds later.
    void OnSceneChanged();

protected:
    void Start() override;
    void Update() override;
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
    void SetPanelData();
    Engine::Routine PushLater(float seconds);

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
    ShowMode showMode = ShowMode::Custom;
    float Delay = 1.0f;
    std::weak_ptr<const void> lastScreen;
    bool sawScreen = false;
    Engine::RoutineHandle autoPush;
};

}  // namespace Brindle::Ads::PushUtil
