#pragma once
// A one-line localized message over every view: it fades in, stays two seconds and fades
// out. A second message while one is up replaces the text in place and keeps the running
// fade and hold. It never takes touches.
#include <string>
#include <vector>

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/CanvasGroup.h"
#include "engine/tween/Sequence.h"

namespace Brindle::UI::Toast {

class Toast : public GameFramework::SingletonBehaviour<Toast> {
public:
    static constexpr float kFadeDuration = 0.25f;
    static constexpr float kHoldDuration = 2.0f;
    static constexpr Engine::Vec2 kSize{940, 150};
    static constexpr float kPlaceY = 330;  // above the bottom edge
    static constexpr float kMessageInset = 40;  // message height = toast height - inset
    static constexpr float kBandMargin = 8;

    // The toast's template: builds it under `parent` (the toast layer) and returns its root.
    static Engine::GameObject* BuildTemplate(Engine::GameObject* parent);

    // `insertValues` replace the message's ones only when given and not empty. A message
    // that finds no toast up takes the usual place, low on the screen.
    void Show(const std::string& key, const std::vector<std::string>& insertValues = {});
    // The same, between two heights of the screen (world y), as tall as the band allows: a
    // screen keeps what the message is about in view.
    void ShowInBand(const std::string& key, float bottom, float top);

    // Layout references.
    void SetCanvasGroup(Engine::CanvasGroup* group) { canvasGroup = group; }
    void SetMessage(GameFramework::Localization::LocalizationText* text) { message = text; }
    Engine::CanvasGroup* CanvasGroup() const { return canvasGroup.get(); }
    GameFramework::Localization::LocalizationText* Message() const { return message.get(); }
    bool IsShowing() const { return sequence.IsActive(); }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<GameFramework::Localization::LocalizationText> message;
    Engine::Sequence sequence;
    bool inBand = false;
};

}  // namespace Brindle::UI::Toast
