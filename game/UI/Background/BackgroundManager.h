#pragma once
// The background behind the views: one at a time, in the background layer, switched when a
// view that asks for another one becomes the top. Each template is loaded once.
#include <map>
#include <optional>
#include <set>

#include "GameFramework/Runtime/UI/UIElementController.h"
#include "engine/core/Ref.h"
#include "engine/resources/Templates.h"
#include "game/UI/Background/BackgroundType.h"

namespace Brindle::UI::Background {

class BackgroundManager {
public:
    BackgroundManager() = default;
    BackgroundManager(const BackgroundManager&) = delete;
    BackgroundManager& operator=(const BackgroundManager&) = delete;

    // Nothing when this background is already there or has no template; otherwise the old
    // one is destroyed (it hides first) and the new one is created and shown.
    void UpdateBackground(BackgroundType type, bool immediate);

    // Absent while there is no background.
    std::optional<BackgroundType> CurrentBackgroundType() const;
    GameFramework::UI::UIElementController* CurrentBackground() const { return currentBackground.get(); }

private:
    std::map<BackgroundType, Engine::Templates::Builder> backgroundTemplateMap;
    Engine::Ref<GameFramework::UI::UIElementController> currentBackground;
    BackgroundType currentBackgroundType = BackgroundType::Loading;
    std::set<BackgroundType> reportedMissing;
};

}  // namespace Brindle::UI::Background
