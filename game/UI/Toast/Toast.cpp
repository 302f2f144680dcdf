/*
 * Builds the toast and runs its single fade sequence. Show sets the text first and starts the
 * sequence only when none is active, so a later message gets just the time that is left.
 * ShowInBand moves and resizes the toast, and inBand remembers this until a Show that finds no
 * toast up restores the usual size and place.
 */
#include "game/UI/Toast/Toast.h"

#include <algorithm>

#include "engine/tween/TweenShortcuts.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"

namespace Brindle::UI::Toast {

using Tools::UiKit;

Engine::GameObject* Toast::BuildTemplate(Engine::GameObject* parent) {
    auto* root = UiKit::Object("Toast", parent, {0.5f, 0.0f}, kSize, {0, kPlaceY});
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    UiKit::AtlasImage(root, "toast_background", Tools::Palette::ToastBackdrop);

    auto* label = UiKit::Object("Message", root, {0.5f, 0.5f}, {kSize.x - 80, kSize.y - kMessageInset});
    auto* text = UiKit::LocalizedLabel(label, "", Tools::LabelRole::Message);

    auto* toast = root->AddComponent<Toast>();
    toast->SetCanvasGroup(group);
    toast->SetMessage(text);
    return root;
}

void Toast::ShowInBand(const std::string& key, float bottom, float top) {
    Show(key);
    // Flag and band placement follow Show, which would undo both when it finds no toast up.
    inBand = true;
    auto& rect = transform();
    // A band 100 tall gives 84, one of 400 is capped at 150, and one under 16 gives 0 and not a
    // negative height.
    const float height = std::clamp(top - bottom - 2 * kBandMargin, 0.0f, kSize.y);
    rect.SetSizeDelta({kSize.x, height});
    const Engine::Vec2 at = rect.position();
    rect.SetPosition({at.x, (bottom + top) / 2});
    if (auto* text = message.get()) {
        // The inset shrinks with the toast: at height 75 it is 20, which leaves the message 55.
        text->gameObject()->transform().SetSizeDelta({kSize.x - 80, std::max(0.0f, height - kMessageInset * height / kSize.y)});
    }
}

void Toast::Show(const std::string& key, const std::vector<std::string>& insertValues) {
    // A toast still on screen is left where it is, so only its text changes.
    if (!sequence.IsActive() && inBand) {
        inBand = false;
        transform().SetSizeDelta(kSize);
        transform().SetAnchoredPosition({0, kPlaceY});
        if (auto* text = message.get()) text->gameObject()->transform().SetSizeDelta({kSize.x - 80, kSize.y - kMessageInset});
    }
    if (auto* text = message.get()) {
        text->SetKey(key);
        if (!insertValues.empty()) text->SetInsertValues(insertValues);
    }
    if (sequence.IsActive()) return;
    auto* group = canvasGroup.get();
    if (!group) return;
    // The tween callbacks share this Ref, so a step that runs after the group is gone reads 0 and
    // writes nothing.
    Engine::Ref<Engine::CanvasGroup> target(group);
    auto get = [target] { return target ? target->alpha() : 0.0f; };
    auto set = [target](float a) {
        if (target) target->SetAlpha(a);
    };
    auto& s = ResetSequence(sequence);
    s.Append(Engine::TweenOpacity(get, set, 1.0f, kFadeDuration).SetEase(Engine::Ease::InOutSine))
        .AppendInterval(kHoldDuration)
        .Append(Engine::TweenOpacity(get, set, 0.0f, kFadeDuration).SetEase(Engine::Ease::InOutSine))
        .SetLink(LivenessToken());
}

void Toast::OnDestroy() { KillTween(sequence); }

}  // namespace Brindle::UI::Toast
