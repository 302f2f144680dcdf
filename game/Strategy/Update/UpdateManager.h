#pragma once
// The remote update check: once per start, on the first home screen after a configuration
// is known, the first rule of the configuration that names this app version (and this
// country, or every country) decides between no prompt, a suggestion shown at most its
// remind count (once per start), and a forced update.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/Strategy/Update/UpdateConfig.h"
#include "game/Strategy/Update/UpdateType.h"

namespace Brindle::Strategy::Update {

class UpdateManager {
public:
    // 1 to 99 reminds: a suggestion; this many or more: a forced update.
    static constexpr std::int32_t kForceRemindTimes = 100;

    UpdateManager() = default;
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    // The configuration in force (the loading screen hands it over); none until one is known.
    const std::optional<Update::UpdateConfig>& UpdateConfig() const { return updateConfig; }
    void SetConfig(std::optional<Update::UpdateConfig> config) { updateConfig = std::move(config); }

    Update::UpdateType UpdateType() const { return updateType; }
    bool IsShowUpdate() const { return isShowUpdate; }
    // The prompt is up: no further check or prompt this run.
    void SetShowUpdate() { isShowUpdate = true; }

    // True when the prompt is due (a suggestion or a forced update). Evaluates once per run,
    // and not at all without a configuration or once a prompt was shown; with no rule for
    // this version the remind count goes back to 0. Logs what it found.
    bool CheckUpdate();

    // The decision for this version and remind count, with the rule's remind times; the
    // region is the one stored when the player's records were made.
    static Update::UpdateType GetUpdateType(const Update::UpdateConfig& config, std::int32_t versionCode,
                                            std::int32_t currentRemindCount, std::int32_t& remindTime);
    static Update::UpdateType GetUpdateType(const Update::UpdateConfig& config, const std::string& region,
                                            std::int32_t versionCode, std::int32_t currentRemindCount,
                                            std::int32_t& remindTime);
    // The "RemindTimes" of the first rule (in order) whose "RemindVersion" names the version
    // and whose "Country" names the region (an empty country list names every one); 0 when
    // none does.
    static std::int32_t GetRemindTime(const Update::UpdateConfig& config, const std::string& region,
                                      std::int32_t version);
    // An empty list answers `defaultMatch`; otherwise true when one of its comma-separated
    // parts, blanks trimmed, equals the trimmed target ignoring letter case. Parts that are
    // empty or blank name nothing.
    static bool IsMatch(std::string_view text, std::string_view target, bool defaultMatch);

private:
    std::optional<Update::UpdateConfig> updateConfig;
    Update::UpdateType updateType = Update::UpdateType::None;
    bool isChecked = false;
    bool isShowUpdate = false;
};

}  // namespace Brindle::Strategy::Update
