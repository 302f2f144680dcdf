#pragma once
// The chapter bar of the win screen: four steps revealed by a filled mask picture, and the
// chapter's gift box at its end, which becomes a real gift box when the chapter is complete.
#include <functional>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/UI/Result/GiftBox.h"

namespace Brindle::UI::Result {

class WinningStreakChapterProgress : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr float kProgressDuration = 0.4f;
    static constexpr float kHideDuration = 0.25f;

    using GiftBoxTemplate = std::function<GiftBox*(Engine::GameObject* parent)>;

    // Layout references.
    void SetMask(Engine::Image* value) { mask = value; }
    void AddStepImage(Engine::Image* value) { stepImages.emplace_back(value); }
    void SetBoxImage(Engine::Image* value) { boxImage = value; }
    void SetContent(Engine::CanvasGroup* value) { content = value; }
    void SetGiftBoxTemplate(GiftBoxTemplate value) { giftBoxTemplate = std::move(value); }

    // The mask shows `progress` of the steps, at once or in kProgressDuration.
    void SetProgress(int progress);
    float ToProgress(int progress);
    // A gift box over the bar's own box picture, under `parent`, at the same size on screen.
    GiftBox* ShowGiftBox(Engine::GameObject* parent);
    void HideProgress();

    float Fill() const { return mask ? mask->fillAmount() : 0.0f; }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    float FillFor(int progress) const;

    Engine::Ref<Engine::Image> mask;
    std::vector<Engine::Ref<Engine::Image>> stepImages;
    Engine::Ref<Engine::Image> boxImage;
    Engine::Ref<Engine::CanvasGroup> content;
    GiftBoxTemplate giftBoxTemplate;
    Engine::Tween progressTween;
    Engine::Tween hideTween;
};

}  // namespace Brindle::UI::Result
