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

    // The toast's template: builds it under `parent` (the toast layer) and returns its root.
    static Engine::GameObject* BuildTemplate(Engine::GameObject* parent);

    // `insertValues` replace the message's ones only when given and not empty.
    void Show(const std::string& key, const std::vector<std::string>& insertValues = {});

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
};

}  // namespace Brindle::UI::Toast
