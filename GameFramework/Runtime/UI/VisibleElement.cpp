/*
 * Drives one element between hidden and shown by running a show and a hide animation and
 * announcing each state to listeners. Show and Hide stop the opposite animation, start their own
 * and announce the transition. The end state follows when the animation reports Completed, or at
 * once when there is none. Destroy is a Hide that announces one more state after Hid.
 */
#include "GameFramework/Runtime/UI/VisibleElement.h"

namespace GameFramework::UI {

using Animation::AnimationState;

VisibleElement::VisibleElement(AnimationPtr showAnimation, AnimationPtr hideAnimation) {
    SetShowElementAnimation(std::move(showAnimation));
    SetHideElemtntAnimation(std::move(hideAnimation));
}

VisibleElement::VisibleElement(IVisible& visible) : VisibleElement(visible.ShowAnimation(), visible.HideAnimation()) {}

VisibleElement::~VisibleElement() {
    // The subscriptions capture this, and a shared animation may outlive the element, so they have
    // to go first.
    if (showElementAnimation) showElementAnimation->OnStateChanged().RemoveOwner(this);
    if (hideElementAnimation) hideElementAnimation->OnStateChanged().RemoveOwner(this);
}

void VisibleElement::SetShowElementAnimation(AnimationPtr animation) {
    // Unsubscribe from the old animation before replacing it; otherwise its completion would still
    // change this element's state.
    if (showElementAnimation) showElementAnimation->OnStateChanged().RemoveOwner(this);
    showElementAnimation = std::move(animation);
    if (showElementAnimation) {
        showElementAnimation->OnStateChanged().Add(
            [this](Animation::IAnimation*, AnimationState state) { ShowAnimationStateChanged(state); }, this);
    }
}

void VisibleElement::SetHideElemtntAnimation(AnimationPtr animation) {
    if (hideElementAnimation) hideElementAnimation->OnStateChanged().RemoveOwner(this);
    hideElementAnimation = std::move(animation);
    if (hideElementAnimation) {
        hideElementAnimation->OnStateChanged().Add(
            [this](Animation::IAnimation*, AnimationState state) { HideAnimationStateChanged(state); }, this);
    }
}

void VisibleElement::Show(bool immediate) {
    // Keep the animations alive through the callbacks they raise.
    AnimationPtr show = showElementAnimation;
    AnimationPtr hide = hideElementAnimation;
    // A listener of Showing may call Hide. If this call took 1, Hide makes it 2, and the check
    // below ends Show before it completes the animation or announces Shown.
    const unsigned mine = ++transition;
    if (hide) hide->Stop();
    if (show) show->Play();
    SetVisibleState(VisibleElementState::Showing);
    if (transition != mine) return;
    if (!show) {
        SetVisibleState(VisibleElementState::Shown);
        return;
    }
    if (immediate) show->Complete();
}

void VisibleElement::Hide(bool immediate) {
    AnimationPtr show = showElementAnimation;
    AnimationPtr hide = hideElementAnimation;
    const unsigned mine = ++transition;
    if (show) show->Stop();
    if (hide) hide->Play();
    SetVisibleState(VisibleElementState::Hiding);
    if (transition != mine) return;
    if (!hide) {
        HideEnded();
        return;
    }
    if (immediate) hide->Complete();
}

void VisibleElement::Destroy(bool immediate) {
    // Set before Hide, because without a hide animation HideEnded runs inside that call and reads
    // the flag.
    readyToDestroy = true;
    Hide(immediate);
}

void VisibleElement::SetVisibleState(VisibleElementState state) {
    visibleState = state;
    onVisibleStateChanged.Invoke(this, state);
}

void VisibleElement::ShowAnimationStateChanged(AnimationState state) {
    if (state == AnimationState::Completed) SetVisibleState(VisibleElementState::Shown);
}

void VisibleElement::HideAnimationStateChanged(AnimationState state) {
    if (state == AnimationState::Completed) HideEnded();
}

void VisibleElement::HideEnded() {
    SetVisibleState(VisibleElementState::Hid);
    // Read after Hid has been announced, so a listener of Hid can still set or clear the flag.
    if (readyToDestroy) SetVisibleState(VisibleElementState::Destroy);
}

}  // namespace GameFramework::UI
