/*
 * Fetches the promotion configuration and its pictures, keeps both on disk for runs without a
 * server, and shows the pictures as clickable tiles in a panel. Start registers with the ad
 * controller and launches LoadConfigChain, which fills pushConfig, InstalledList and assetDic;
 * Push and IsPushLoaded refuse until its first pass is over. Push adds missing tiles and has
 * LayOut place them, Pull hides the panel, and Update discards and rebuilds it when the screen
 * changes. Shows, clicks and installs go through a queue mirrored in the preferences, which one
 * routine drains slowly into analytics.
 */
#include "game/Ads/Push/PushManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "GameFramework/Runtime/UI/View/ViewElementSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Button.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Image.h"
#include "engine/resources/Images.h"
#include "game/Ads/AdsController.h"
#include "engine/core/Scene.h"
#include "game/Strategy/Update/ConfigDownloader.h"
#include "game/SystemManager.h"
#include "game/IUIService.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"

namespace Brindle::Ads::PushUtil {

namespace fs = std::filesystem;
using Tools::Palette;
using Tools::UiKit;

namespace {

// These values are stored in the preferences between runs, so changing them would misread the
// states already saved.
constexpr int kNotInstalled = 1;
constexpr int kInstalled = 2;
// Indexed by the report type: 0, 1 and 2. Queued types are also stored between runs, so the order
// must stay as it is.
const char* const kReportEvents[] = {"PushShow", "PushClick", "PushInstalled"};

// The address without blanks around it or slashes at its end.
std::string ServerAddress(const std::string& text) {
    std::string address(Engine::Trim(text));
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

// A whole small file, or nothing when it is missing or larger than `maxBytes`.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes) {
    // The error_code overloads report a missing or unreadable file as a value instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Written beside and renamed, so a reader never sees half a file.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string temporary = path + ".part";
    {
        // The inner block ends the stream's life, which flushes and closes it before the file gets
        // its final name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temporary;
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = ec.message();
        return false;
    }
    return true;
}

// A tile picture: PNG or WebP of a sane size. Decoded here once, so that a file that only
// looks like a picture is refused before it is cached.
std::shared_ptr<Engine::ImageData> DecodeTile(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > PushManager::kMaxAssetBytes) return nullptr;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    int w = 0;
    int h = 0;
    // The size is read from the picture's header first, so a small file that claims huge
    // dimensions is refused before its pixels are decoded.
    if (!Engine::Images::TryGetSize(data, bytes.size(), w, h)) return nullptr;
    if (w <= 0 || h <= 0 || w > PushManager::kMaxAssetSide || h > PushManager::kMaxAssetSide) return nullptr;
    auto image = std::make_shared<Engine::ImageData>();
    // The decoded size must agree with the header, since the limits above were checked against the
    // header only.
    if (!Engine::Images::Decode(data, bytes.size(), *image) || image->w != w || image->h != h) return nullptr;
    return image;
}

// Waits for a request no longer than `timeOut` real seconds (also headless, where the game
// clock runs far ahead of any server); cancels it after.
Engine::Routine Await(std::shared_ptr<Engine::HttpRequest> pending, float timeOut) {
    // The routine returns alike for a finished and a cancelled request; the caller asks the
    // request itself how it went.
    while (!pending->IsDone()) {
        if (pending->Elapsed() > timeOut) {
            pending->Cancel();
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

// Earlier versions kept a package's install state under the bare package id. Such a key of a
// package id (always dotted, unlike every key of the game's own) moves under the prefix once.
void MigrateInstallState(Engine::PrefStore& prefs, const std::string& packageName, const std::string& key) {
    // A state already under the new key wins, and the bare key is then left alone.
    if (prefs.HasKey(key) || !prefs.HasKey(packageName)) return;
    std::int32_t state = 0;
    // Any other stored value is dropped with its key, and CheckInstalls then records the package
    // as if seen for the first time.
    if (prefs.TryGetInt(packageName, state) && (state == kNotInstalled || state == kInstalled)) {
        prefs.SetInt(key, state);
    }
    prefs.DeleteKey(packageName);
}

// "WxH" of a setting, or `fallback` when it is not set or not two numbers.
Engine::Vec2 SizeSetting(const char* key, Engine::Vec2 fallback) {
    const std::string text = Engine::Settings::GetString(key, "");
    if (text.empty()) return fallback;
    float w = 0;
    float h = 0;
    char tail = 0;
    // The %c catches trailing text: "960x180" fills two fields and is taken, "960x180px" fills
    // three and "960" only one, so both give the fallback.
    if (std::sscanf(text.c_str(), "%fx%f%c", &w, &h, &tail) != 2 || !std::isfinite(w) || !std::isfinite(h)) {
        Engine::Log::Warning(std::string("『PushManager』") + key + " takes WxH such as 960x180, not '" + text + "'");
        return fallback;
    }
    return {w, h};
}

// A length from the server: a number above `min`, else the build's own.
float Sane(float value, float fallback, float min = 0) {
    // A member the server left out was read as 0, which is not above `min`, so it ends up here as
    // the fallback.
    return std::isfinite(value) && value > min ? value : fallback;
}

}  // namespace

// Values come in layers: the built-in ones, over them the settings, and over those the server's in
// server mode. Without a configuration, server mode therefore works from the settings alone.
PanelSettingData PushManager::PanelData(const PushConfig* config) {
    PanelSettingData d;
    const std::string mode = Engine::Settings::GetString(kSizeModeSetting, "auto");
    if (mode == "custom") {
        d.SizeMode = SizeMode::Custom;
    } else if (mode == "server") {
        d.SizeMode = SizeMode::Server;
    } else if (mode != "auto") {
        Engine::Log::Warning("『PushManager』" + std::string(kSizeModeSetting) + " is auto, custom or server, not '" +
                             mode + "'; auto it is");
    }
    // Auto keeps the built-in sizes and skips the limits below as well, since nothing from outside
    // has entered them.
    if (d.SizeMode == SizeMode::Auto) return d;
    d.PanelSize = SizeSetting(kPanelSizeSetting, d.PanelSize);
    d.CellSize = SizeSetting(kCellSizeSetting, d.CellSize);
    d.CellSpacing = SizeSetting(kCellSpacingSetting, d.CellSpacing);
    if (d.SizeMode == SizeMode::Server && config) {
        const auto& p = config->panelSetting;
        d.PanelSize = {Sane(p.PanelWidth, d.PanelSize.x), Sane(p.PanelHeight, d.PanelSize.y)};
        d.CellSize = {Sane(p.ItemWidth, d.CellSize.x), Sane(p.ItemHeight, d.CellSize.y)};
        d.CellSpacing = {Sane(p.SpacingWidth, d.CellSpacing.x), Sane(p.SpaceHeight, d.CellSpacing.y)};
    }
    const float w = Engine::Scene::CanvasSize().x;
    // std::clamp needs its lower bound no greater than its upper, so the canvas must be at least
    // as wide as one tile's design width. The panel is never narrower than one such tile.
    d.PanelSize = {std::clamp(d.PanelSize.x, d.DesignSize.x, w), std::clamp(d.PanelSize.y, kMinPanelHeight, kMaxPanelHeight)};
    d.CellSize = {std::clamp(d.CellSize.x, 1.0f, w), std::clamp(d.CellSize.y, 1.0f, kMaxPanelHeight)};
    d.CellSpacing = {std::clamp(d.CellSpacing.x, 0.0f, w), std::clamp(d.CellSpacing.y, 0.0f, kMaxPanelHeight)};
    return d;
}

// Works from its arguments alone and touches no object. It returns one centre position per tile,
// relative to the middle of the row; a count of zero or less gives none.
PanelLayout PushManager::LayOutPanel(const PanelSettingData& d, int shown, float canvasWidth) {
    PanelLayout out;
    const int n = std::max(shown, 0);
    const Engine::Vec2 design = d.DesignSize;
    const float w = canvasWidth;
    float step = 0;
    if (d.SizeMode == SizeMode::Auto) {
        // Tiles of the panel's height in one centred row, wide apart when few, closer when
        // many, and smaller still when even touching they would not fit the card.
        out.panelSize = d.PanelSize;
        // The row is centred, so the 40 leaves 20 free at each end of the card.
        const float inner = d.PanelSize.x - 40;
        // Example with a design width of 200, scale 1, an inner width of 900 and a wished spacing
        // of 100. Three tiles leave (900 - 600) / 2 = 150 per gap, so 100 is used and the step is
        // 300. Five would leave -25, so the gap becomes kTileGap; were that 10, each tile would
        // shrink to (900 - 40) / 5 = 172, a scale of 0.86.
        float scale = d.PanelHeight / design.y;
        float cell = design.x * scale;
        // A single tile has no gap, and the test on n also keeps the division by n - 1 away from
        // zero.
        float spacing = n > 1 ? std::min(d.CellSpacing.x, (inner - static_cast<float>(n) * cell) / static_cast<float>(n - 1)) : 0;
        if (n > 1 && spacing < kTileGap) {
            spacing = kTileGap;
            cell = (inner - kTileGap * static_cast<float>(n - 1)) / static_cast<float>(n);
            scale = cell / design.x;
        }
        out.spacing = {spacing, d.CellSpacing.y};
        out.tileScale = {scale, scale};
        step = cell + spacing;
    } else {
        // Cells of the tiles' design size, the panel and the gaps by how many there are.
        const float h = d.PanelSize.y;
        out.spacing = d.CellSpacing;
        // For two to four tiles the gap is what the panel's width leaves over, so the outer tiles
        // reach its ends. With w = 1000 and a design width of 200, two tiles get a panel of 660
        // and a gap of 260: centres at -230 and 230, edges at -330 and 330. Other counts keep the
        // configured spacing.
        switch (n) {
            case 1: out.panelSize = {design.x, h}; break;
            case 2:
                out.panelSize = {0.66f * w, h};
                out.spacing.x = 0.66f * w - 2 * design.x;
                break;
            case 3:
                out.panelSize = {0.78f * w, h};
                out.spacing.x = (0.78f * w - 3 * design.x) * 0.5f;
                break;
            case 4:
                out.panelSize = {w, h};
                out.spacing.x = (w - 4 * design.x) * 0.33f;
                break;
            default: out.panelSize = {w, h}; break;
        }
        // The step runs from one tile's centre to the next. With w = 1000, a design width of 200
        // and a spacing of 20, six tiles would need 200 + 5 * 220 = 1300, so the step falls to
        // 1000 / 6, about 167.
        step = design.x + out.spacing.x;
        // More than fit one row come closer (and smaller) rather than wrap into a second
        // row that would climb over the screen's buttons.
        if (n > 1 && design.x + step * static_cast<float>(n - 1) > w) step = w / static_cast<float>(n);
        // A tile never spills out of its panel nor into its neighbour.
        const float roomX =
            n > 1 ? std::min(step - kTileGap, out.panelSize.x - step * static_cast<float>(n - 1)) : out.panelSize.x;
        // One kTileGap stays free above the tile and one below.
        const float roomY = h - 2 * kTileGap;
        // Width and height scale separately here, so a tile may change its proportions; the
        // automatic mode uses one scale for both.
        out.tileScale = {std::min(d.CellSize.x, roomX) / design.x, std::min(d.CellSize.y, roomY) / design.y};
    }
    // Centres the row on 0: three tiles with a step of 300 stand at -300, 0 and 300.
    const float first = -step * static_cast<float>(n - 1) * 0.5f;
    for (int i = 0; i < n; ++i) out.positions.push_back({first + step * static_cast<float>(i), 0});
    return out;
}

// The setting wins over the game's own server. With neither, the result stays empty rather than
// becoming a bare kServerPath, so that "no server" can still be told from an address.
std::string PushManager::DefaultServerUrl() {
    std::string server = ServerAddress(Engine::Settings::GetString(kPromotionServerSetting, ""));
    if (server.empty()) server = Strategy::Update::ConfigDownloader::GameServer();
    return server.empty() ? server : server + kServerPath;
}

std::string PushManager::CacheFolder() { return (fs::path(Engine::Paths::DataDir()) / kAssetFolder).string(); }

// The package name is the whole file name, without an extension. An empty result means the name
// was refused, and callers skip the item.
std::string PushManager::AssetPath(const std::string& packageName) {
    if (!PushConfigReader::IsSafePackageName(packageName)) return {};
    // Both paths are normalised the same way, or the comparison of folders below could fail on
    // spelling alone.
    const fs::path folder = fs::path(CacheFolder()).lexically_normal();
    const fs::path path = (folder / packageName).lexically_normal();
    // The name rules already keep it in the folder; this says so once more.
    if (path.parent_path() != folder) return {};
    return path.string();
}

// The prefix keeps install states apart from the game's own keys. An unacceptable name gives an
// empty key, which callers must not store under.
std::string PushManager::InstalledKey(const std::string& packageName) {
    if (!PushConfigReader::IsSafePackageName(packageName)) return {};
    return kInstalledPrefix + packageName;
}

// Until a canvas is set BuildPanel makes nothing and Push returns -1; Push tries to build again on
// each call.
void PushManager::SetCanvas(Engine::GameObject* value) { canvas = Engine::Ref<Engine::GameObject>(value); }

void PushManager::Start() {
    // Needed before the chain starts, which removes the game itself from the list by this name.
    appPackageName = Engine::Platform::PackageId();
    showMode = Engine::Settings::GetString(kShowModeSetting, "custom") == "auto" ? ShowMode::Auto : ShowMode::Custom;
    const double delay = Engine::Settings::GetNumber(kShowDelaySetting, Delay);
    // Unusable numbers keep the built-in delay, and negative ones become 0.
    Delay = std::isfinite(delay) ? std::clamp(static_cast<float>(delay), 0.0f, kMaxShowDelay) : Delay;
    // No configuration has been read yet, but a screen may appear and need a panel size before one
    // has.
    psd = PanelData(nullptr);
    // Registering this early is harmless to the ad controller's choice: IsPushLoaded answers false
    // until a configuration has been read.
    if (auto* ads = AdsController::Instance()) ads->SetPushManager(this);
    // Reports an earlier run queued and could not send before it ended.
    LoadQueuedReports();
    // Tested only after the stored reports are taken up, because those go to analytics and need no
    // promotion server.
    if (serverURL.empty()) {
        // No promotion server: nothing is fetched, no panel, nobody waits.
        Engine::Log::Info("『PushManager』no promotion server");
        return;
    }
    chain = StartRoutine(LoadConfigChain());
}

// Must run again whenever pushConfig is replaced. A panel that already exists takes the new size
// at its next LayOut.
void PushManager::SetPanelData() { psd = PanelData(pushConfig ? &*pushConfig : nullptr); }

void PushManager::Update() {
    // The screen at the bottom of the view stack stands for the scene: a new one is a
    // change of scene, a popup over it is not.
    auto* ui = SystemManager::UIService();
    if (!ui) return;
    const auto& stack = ui->ViewStack().ViewStack();
    const std::shared_ptr<const void> screen = stack.size() > 1 ? stack[1] : nullptr;
    // sawScreen tells "no screen yet" from a last screen that is gone, as both lock to null. The
    // weak reference keeps no screen alive, and a new screen at a freed address cannot pass for
    // the old one.
    if (sawScreen && screen == lastScreen.lock()) return;
    // Between two screens there may be none; the old panel then stays until the next one arrives.
    if (!screen) return;
    sawScreen = true;
    lastScreen = screen;
    OnSceneChanged();
}

void PushManager::OnSceneChanged() {
    // Stopped first, or a push meant for the old screen could fire early on the new one.
    autoPush.Stop();
    // The old screen may have taken tiles down with it, so each reference is tested. The sprites
    // in assetDic stay, and the next Push makes new tiles without decoding again.
    for (auto& [name, tile] : showedDic) {
        if (tile) Engine::GameObject::Destroy(tile.get());
    }
    showedDic.clear();
    showOrder.clear();
    if (auto* old = ppc.get()) Engine::GameObject::Destroy(old);
    ppc = {};
    BuildPanel();
    // In custom mode nothing is shown until someone calls Push.
    if (showMode == ShowMode::Auto) autoPush = StartRoutine(PushLater(Delay));
}

Engine::Routine PushManager::PushLater(float seconds) {
    // When loading is not over by then, Push returns -1 and this routine does not try again; the
    // next change of screen starts another.
    co_await Engine::WaitForSeconds(seconds);
    Push();
}

void PushManager::OnDestroy() {
    if (request) request->Cancel();
    request.reset();
    // The ad controller holds a plain pointer, which would dangle if it were not cleared here.
    if (auto* ads = AdsController::Instance()) ads->SetPushManager(nullptr);
    GameFrameworkBehaviour::OnDestroy();
}

// Each pass gets a configuration, checks installs, fetches pictures and turns them into sprites.
// Passes repeat after Interval seconds until a fresh configuration and all its pictures are in, or
// the tries are used up.
Engine::Routine PushManager::LoadConfigChain() {
    while (true) {
        std::error_code ec;
        fs::create_directories(CacheFolder(), ec);
        const std::string configPath = (fs::path(Engine::Paths::DataDir()) / kConfigName).string();

        bool outcome = false;
        bool readable = false;
        PushConfig parsed;
        std::string error;
        {
            Engine::HttpOptions options;
            options.timeoutSeconds = 30.0;
            options.maxBytes = PushConfigReader::kMaxBytes;
            auto pending = Engine::Http::Get(serverURL + kConfigName, options);
            // The member lets OnDestroy cancel the transfer in progress; the local pointer keeps
            // the answer readable after the member is reset.
            request = pending;
            co_await Await(pending, kConfigTimeOut);
            request.reset();
            if (pending->Ok()) {
                // Only a readable configuration replaces the cache: an empty answer or garbage
                // must not cost the player the one that worked last time.
                if (PushConfigReader::TryParse(pending->Body(), parsed, error)) {
                    // outcome stands for a fresh configuration from the server, readable for any
                    // usable one, the cached included.
                    outcome = true;
                    readable = true;
                    std::string writeError;
                    if (!WriteFileAtomically(configPath, pending->Body(), writeError)) {
                        Engine::Log::Error("File Write error:" + writeError);
                    }
                } else {
                    Engine::Log::Warning("『PushManager』the downloaded configuration is not readable (" + error +
                                         "); the cached one stays.");
                }
            }
            if (!outcome) {
                // Reached after a failed request as well as after an unreadable answer. TryParse
                // clears `parsed` first, so nothing of the bad answer mixes with the cached text.
                const auto text = ReadSmallFile(configPath, PushConfigReader::kMaxBytes);
                readable = text && PushConfigReader::TryParse(*text, parsed, error);
                if (text && !readable) Engine::Log::Error("『PushManager』" + error);
            }
        }
        Engine::Log::Info(std::string("『PushManager』Json pull State:") + (outcome ? "true" : "false"));
        // Starts true only with a fresh configuration, and each picture that fails clears it.
        // Running on the cache therefore always leads to another try.
        isAllAssetLoad = outcome;

        if (readable) {
            // Done before the list is counted, so the game's own entry never helps to reach
            // minPushCount.
            if (eliminateSelf) {
                std::erase_if(parsed.PushList,
                              [this](const PushItem& item) { return item.packageName == appPackageName; });
            }
            // SetPanelData, CheckInstalls and LoadAssets all read pushConfig, so it must be in
            // place before them.
            pushConfig = std::move(parsed);
            SetPanelData();
            CheckInstalls();
            // With a cached configuration no picture is requested; LoadAssets uses what is on
            // disk.
            if (outcome) {
                Engine::Log::Info("Start DownLoad Asset");
                // `item` refers into pushConfig across the waits below, so nothing else may
                // replace pushConfig while this loop runs.
                for (const auto& item : pushConfig->PushList) {
                    const std::string path = AssetPath(item.packageName);
                    if (path.empty()) continue;
                    // A file of exactly the announced size counts as current. A missing file sets
                    // `ec` and is fetched; an entry without assetSize reads as 0, which no stored
                    // picture matches, so it is fetched again.
                    const auto size = fs::file_size(path, ec);
                    if (!ec && static_cast<double>(size) == static_cast<double>(item.assetSize)) continue;
                    Engine::HttpOptions options;
                    options.timeoutSeconds = 30.0;
                    options.maxBytes = kMaxAssetBytes;
                    auto pending = Engine::Http::Get(serverURL + item.packageName, options);
                    request = pending;
                    co_await Await(pending, kAssetTimeOut);
                    request.reset();
                    // Decoding here is only a test and its result is dropped; LoadAssets decodes
                    // again from the file. A refused answer leaves an earlier picture in place.
                    bool ok = pending->Ok() && DecodeTile(pending->Body()) != nullptr;
                    std::string writeError;
                    if (ok) ok = WriteFileAtomically(path, pending->Body(), writeError);
                    if (!ok) isAllAssetLoad = false;
                    Engine::Log::Info(std::string("DownLoad ") + (ok ? "true" : "false") + ":" + path +
                                      (pending->Ok() || pending->Error().empty() ? "" : " " + pending->Error()));
                }
            }
            LoadAssets();
        } else {
            // Neither the server nor the cache gave anything readable, so Push and IsPushLoaded
            // refuse for want of a configuration.
            pushConfig.reset();
            isAllAssetLoad = false;
        }
        // Set after failures too. It stays set during later passes, so the panel can already be
        // used while they fetch what was lacking.
        isLoadOver = true;
        if (isAllAssetLoad) co_return;
        // The value before the decrement decides. With downLoadTimes at 2 the passes take 2, 1, 0
        // and -1, which makes three more passes after the first.
        const int taken = downLoadTimes--;
        if (taken < 0) co_return;
        co_await Engine::WaitForSeconds(Interval);
    }
}

// Needs pushConfig. Runs once per pass that has a configuration, and compares what the platform
// says now with the state stored earlier.
void PushManager::CheckInstalls() {
    InstalledList.clear();
    auto& prefs = Engine::Prefs::Store();
    for (const auto& item : pushConfig->PushList) {
        const std::string key = InstalledKey(item.packageName);
        if (key.empty()) continue;
        // Must come before HasKey, or a package known under its old key would be taken for a new
        // one.
        MigrateInstallState(prefs, item.packageName, key);
        const bool installed = Engine::Platform::IsPackageInstalled(item.packageName);
        std::int32_t state = 0;
        // On first sight the state is only noted: an app that was there already is not reported as
        // an install.
        if (!prefs.HasKey(key)) {
            prefs.SetInt(key, installed ? kInstalled : kNotInstalled);
        } else if (prefs.TryGetInt(key, state) && state == kNotInstalled && installed) {
            // Moving the state on makes the install count once. Nothing here moves it back, so an
            // app removed later still counts as installed.
            prefs.SetInt(key, kInstalled);
            Report(2, item.packageName);
        }
        // Read again because either branch above may have just written it.
        prefs.TryGetInt(key, state);
        // Either flag, the list's or the item's own, keeps an installed app among the promoted
        // ones.
        if (state == kInstalled && !pushConfig->PushMode_Install && !item.PushMode_Install) {
            InstalledList.push_back(item.packageName);
        }
    }
    // InstalledList holds only names from PushList, which has no duplicates, so the difference
    // cannot drop below zero: five entries with two listed give 3.
    pushCount = static_cast<int>(pushConfig->PushList.size() - InstalledList.size());
}

void PushManager::LoadAssets() {
    for (const auto& item : pushConfig->PushList) {
        // A sprite once loaded stays, even when a later pass stores a new picture under the same
        // name.
        if (assetDic.count(item.packageName)) continue;
        const std::string path = AssetPath(item.packageName);
        if (path.empty()) continue;
        auto bytes = ReadSmallFile(path, kMaxAssetBytes);
        // The picture may never have arrived. Its item then has no sprite and IsPromotable leaves
        // it out, while pushCount still includes it.
        if (!bytes) continue;
        auto image = DecodeTile(*bytes);
        if (!image) {
            Engine::Log::Warning("『PushManager』not a picture: " + path);
            continue;
        }
        assetDic[item.packageName] = Engine::Sprite::FromImage(std::move(image), item.packageName);
        Engine::Log::Info("LoadAsset:" + item.packageName);
    }
}

bool PushManager::IsPromotable(const PushItem& item) const {
    return assetDic.count(item.packageName) &&
           std::find(InstalledList.begin(), InstalledList.end(), item.packageName) == InstalledList.end();
}

// Foretells Push without creating anything, by the same entry test and the same limit.
bool PushManager::IsPushLoaded() const {
    if (!isLoadOver || !pushConfig || pushCount < pushConfig->minPushCount) return false;
    int count = 0;
    for (const auto& item : pushConfig->PushList) {
        // Tiles that exist are counted by ShowedCount below, so only those Push would still add
        // are counted here.
        if (IsPromotable(item) && !showedDic.count(item.packageName)) ++count;
    }
    // The limit is strict: a minPushCount of 2 takes three tiles.
    return pushConfig->minPushCount < count + ShowedCount();
}

int PushManager::Push() {
    if (!isLoadOver || !pushConfig || pushCount < pushConfig->minPushCount) return -1;
    if (!ppc) BuildPanel();
    auto* panel = ppc.get();
    if (!panel) return -1;
    auto* content = panel->Find("ContentList");
    // Tiles destroyed from outside leave empty references. Dropping them lets the loop below
    // create those tiles anew.
    for (auto it = showedDic.begin(); it != showedDic.end();) {
        it = it->second ? std::next(it) : showedDic.erase(it);
    }
    // showOrder must name the same tiles as showedDic, since LayOut sizes the row by it.
    std::erase_if(showOrder, [this](const std::string& name) { return !showedDic.count(name); });
    for (const auto& item : pushConfig->PushList) {
        // Tiles from an earlier Push are kept, so repeated calls add only what is missing.
        if (!IsPromotable(item) || showedDic.count(item.packageName) || !content) continue;
        auto parts = UiKit::Button("Tile_" + item.packageName, content, {0.5f, 0.5f}, psd.DesignSize, {},
                                   {.sprite = "card_white"});
        // IsPromotable has found the name in assetDic, so the index inserts no empty sprite.
        parts.image->SetSprite(assetDic[item.packageName]);
        parts.button->SetMainButton(false);
        // The click handler needs its own copy, as pushConfig may be replaced while the tile
        // lives.
        const std::string name = item.packageName;
        // The handler may outlive the manager: the store page then still opens, but nothing is
        // reported.
        Engine::Ref<PushManager> self(this);
        parts.button->onClick.Add([self, name] {
            GameFramework::Platform::PlatformUtility::OpenStorePage(name);
            if (self) self->Report(1, name);
        });
        showedDic[name] = Engine::Ref<Engine::GameObject>(parts.object);
        showOrder.push_back(name);
    }
    // LayOut places tiles by showOrder, so shuffling the names changes their places on every Push.
    if (pushConfig->PushMode_random) std::shuffle(showOrder.begin(), showOrder.end(), Engine::Random::Generator());
    {
        // The queue is stored once for all of them.
        Engine::PrefStore::Batch batch(Engine::Prefs::Store());
        for (const auto& name : showOrder) Report(0, name);
    }
    LayOut();
    // Tiles may number too few even past the test at the top, because pushCount includes items
    // without a picture.
    const bool visible = pushConfig->minPushCount < ShowedCount();
    panel->SetActive(visible);
    if (visible) {
        panel->SetAsLastSibling();
        // Full-screen ads still cover it, as they cover everything.
        auto* ui = SystemManager::UIService();
        auto* adsLayer = ui ? ui->AdsLayer() : nullptr;
        if (adsLayer && canvas.get() && adsLayer->parent() == canvas.get()) adsLayer->SetAsLastSibling();
    }
    return visible ? ShowedCount() : -1;
}

void PushManager::Pull() {
    // Only hidden: tiles and their order remain for the next Push.
    if (auto* panel = ppc.get()) panel->SetActive(false);
}

void PushManager::BuildPanel() {
    auto* parent = canvas.get();
    if (!parent) return;
    // A white card where the native ad strip would be; the banner hides meanwhile.
    const Engine::Vec2 size = psd.PanelSize;
    auto* panel = UiKit::Object(kPanelName, parent, {0.5f, 0}, size, {0, 8}, {0.5f, 0});
    // Both follow the panel's size as the layout changes it.
    auto* shadow = UiKit::Stretched("Shadow", panel);
    shadow->transform().SetAnchoredPosition({0, -8});
    UiKit::AtlasImage(shadow, "card_white", Palette::CardShadow);
    auto* card = UiKit::Stretched("Card", panel);
    UiKit::AtlasImage(card, "card_white", Palette::CardWhite);
    // Push finds the tiles' parent by this name; under another it would create none.
    UiKit::Stretched("ContentList", panel);
    // Hidden until Push has laid out enough tiles.
    panel->SetActive(false);
    ppc = Engine::Ref<Engine::GameObject>(panel);
}

void PushManager::LayOut() {
    const int n = static_cast<int>(showOrder.size());
    auto* panel = ppc.get();
    if (n == 0 || !panel) return;
    // A canvas that is missing or still has no width is replaced by the scene's canvas size.
    const float width = canvas ? canvas->transform().rect().w : Engine::Scene::CanvasSize().x;
    const PanelLayout layout = LayOutPanel(psd, n, width > 0 ? width : Engine::Scene::CanvasSize().x);
    panel->transform().SetSizeDelta(layout.panelSize);
    for (int i = 0; i < n; ++i) {
        // Entry i of showOrder belongs to position i of the layout, so a tile that is gone leaves
        // its place empty.
        auto it = showedDic.find(showOrder[static_cast<std::size_t>(i)]);
        if (it == showedDic.end() || !it->second) continue;
        auto& t = it->second->transform();
        t.SetAnchoredPosition(layout.positions[static_cast<std::size_t>(i)]);
        t.SetLocalScale({layout.tileScale.x, layout.tileScale.y, 0});
        // Going through the row in order also puts the siblings in the order of showOrder.
        it->second->SetAsLastSibling();
    }
}

// Types are 0 for shown, 1 for clicked and 2 for installed. The tests match those of
// LoadQueuedReports, so what is stored here can be read back.
void PushManager::Report(int type, const std::string& name) {
    if (type < 0 || type > 2 || !PushConfigReader::IsSafePackageName(name)) return;
    queue.emplace_back(name, type);
    // A full queue gives up its oldest report rather than grow without end.
    while (queue.size() > kMaxQueuedReports) queue.pop_front();
    StoreQueuedReports();
    // A size of 1 means the queue was empty and no routine is draining it. With more, the running
    // one will reach the new report, so two never run at once.
    if (queue.size() == 1) StartRoutine(SendReports());
}

Engine::Routine PushManager::SendReports() {
    while (!queue.empty()) {
        // Waiting before each report spreads out the burst that a Push with several tiles makes.
        co_await Engine::WaitForSeconds(kReportInterval);
        if (queue.empty()) co_return;
        // Copied, because pop_front destroys the entry.
        auto [name, type] = queue.front();
        queue.pop_front();
        const char* event = kReportEvents[type];
        Engine::Log::Info(std::string("『PushManager』") + event + " pkg=" + name);
        Engine::Analytics::LogEvent(event, Engine::AnalyticsParameters{{"pkg", name}});
        // Stored only after sending, so a run that ends in between keeps the report for the next
        // one.
        StoreQueuedReports();
    }
}

void PushManager::StoreQueuedReports() {
    auto& prefs = Engine::Prefs::Store();
    if (queue.empty()) {
        prefs.DeleteKey(kReportsKey);
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    // The inner pairs begin with strings, so each entry becomes an object with "pkg" and "type",
    // the names LoadQueuedReports looks for.
    for (const auto& [name, type] : queue) list.push_back({{"pkg", name}, {"type", type}});
    prefs.SetString(kReportsKey, list.dump());
}

// Has to run before the first Report of the run: restored entries join the same queue and get
// their own start of SendReports.
void PushManager::LoadQueuedReports() {
    std::string text;
    if (!Engine::Prefs::Store().TryGetString(kReportsKey, text) || text.empty()) return;
    // Written by this class, but read as carefully as anything stored: a damaged entry is left out.
    const auto list = nlohmann::json::parse(text, nullptr, false);
    // Text that is no array counts as one unreadable entry, so it is logged too.
    std::size_t unreadable = list.is_array() ? 0 : 1;
    if (list.is_array()) {
        for (const auto& entry : list) {
            // end() stands both for a missing member and for an entry that is no object, so one
            // test covers them.
            const auto pkg = entry.is_object() ? entry.find("pkg") : entry.end();
            const auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (pkg == entry.end() || type == entry.end() || !pkg->is_string() || !type->is_number_integer() ||
                type->get<long long>() < 0 || type->get<long long>() > 2 ||
                !PushConfigReader::IsSafePackageName(pkg->get<std::string>())) {
                ++unreadable;
                continue;
            }
            queue.emplace_back(pkg->get<std::string>(), static_cast<int>(type->get<long long>()));
        }
    }
    if (unreadable > 0) Engine::Log::Warning("『PushManager』" + std::to_string(unreadable) + " stored reports unreadable, left out");
    while (queue.size() > kMaxQueuedReports) queue.pop_front();
    // Writing back what was kept removes damaged entries, which would otherwise be warned about in
    // every run.
    StoreQueuedReports();
    if (!queue.empty()) {
        Engine::Log::Info("『PushManager』" + std::to_string(queue.size()) + " reports of an earlier run to send");
        // The entries bypassed Report, which would have started the routine, so it is started once
        // here for all of them.
        StartRoutine(SendReports());
    }
}

}  // namespace Brindle::Ads::PushUtil
