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

    // The layout's parts, handed over by the template in one call and checked on initialise:
    // the filled steps, the bar's own box picture and the group that fades the bar out.
    struct Parts {
        Engine::Ref<Engine::Image> mask;
        Engine::Ref<Engine::Image> boxImage;
        Engine::Ref<Engine::CanvasGroup> content;
        template <typename V>
        void Fields(V& v) {
            v("mask", mask);
            v("boxImage", boxImage);
            v("content", content);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    void AddStepImage(Engine::Image* value) { stepImages.emplace_back(value); }
    void SetGiftBoxTemplate(GiftBoxTemplate value) { giftBoxTemplate = std::move(value); }

    // The mask shows `progress` of the steps, at once or in kProgressDuration.
    void SetProgress(int progress);
    float ToProgress(int progress);
    // A gift box over the bar's own box picture, under `parent`, at the same size on screen.
    GiftBox* ShowGiftBox(Engine::GameObject* parent);
    void HideProgress();

    float Fill() const { return parts.mask->fillAmount(); }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    float FillFor(int progress) const;

    Parts parts;
    std::vector<Engine::Ref<Engine::Image>> stepImages;
    GiftBoxTemplate giftBoxTemplate;
    Engine::Tween progressTween;
    Engine::Tween hideTween;
};

}  // namespace Brindle::UI::Result
