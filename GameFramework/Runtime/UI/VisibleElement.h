#pragma once
// The visibility state machine: Hid -> Showing -> Shown -> Hiding -> Hid (-> Destroy).
// Every state assignment raises OnVisibleStateChanged, also when the state is unchanged.
// An element without a show (or hide) animation reaches the end of that transition at once.
#include <memory>

#include "GameFramework/Runtime/UI/IAnimation.h"
#include "GameFramework/Runtime/UI/IVisible.h"
#include "GameFramework/Runtime/UI/IVisibleElement.h"

namespace GameFramework::UI {

class VisibleElement : public IVisibleElement {
public:
    using AnimationPtr = std::shared_ptr<Animation::IAnimation>;

    VisibleElement() = default;
    VisibleElement(AnimationPtr showAnimation, AnimationPtr hideAnimation);
    // Takes the visible's show and hide animations (once, now).
    explicit VisibleElement(IVisible& visible);
    ~VisibleElement() override;
    VisibleElement(const VisibleElement&) = delete;
    VisibleElement& operator=(const VisibleElement&) = delete;

    VisibleElementState VisibleState() const override { return visibleState; }
    bool ReadyToDestroy() const override { return readyToDestroy; }
    void SetReadyToDestroy(bool value) override { readyToDestroy = value; }
    EventHandler<IVisibleElement, VisibleElementState>& OnVisibleStateChanged() override {
        return onVisibleStateChanged;
    }

    const AnimationPtr& ShowElementAnimation() const { return showElementAnimation; }
    void SetShowElementAnimation(AnimationPtr animation);
    const AnimationPtr& HideElemtntAnimation() const { return hideElementAnimation; }
    void SetHideElemtntAnimation(AnimationPtr animation);

    void Show(bool immediate) override;
    void Hide(bool immediate) override;
    void Destroy(bool immediate) override;

private:
    void SetVisibleState(VisibleElementState state);
    void ShowAnimationStateChanged(Animation::AnimationState state);
    void HideAnimationStateChanged(Animation::AnimationState state);
    void HideEnded();

    VisibleElementState visibleState = VisibleElementState::Hid;
    // Counts Show/Hide calls: a listener that shows or hides again while one is being
    // announced overrides the rest of it.
    unsigned transition = 0;
    bool readyToDestroy = false;
    AnimationPtr showElementAnimation;
    AnimationPtr hideElementAnimation;
    EventHandler<IVisibleElement, VisibleElementState> onVisibleStateChanged;
};

}  // namespace GameFramework::UI
