/*
 * Shows one chapter as a list row that is either collapsed or expanded over its levels, or locked.
 * UpdateData stores the row's data and repaints everything at once, which lets a row be refilled
 * for another chapter. A click is passed to the scroll area, which decides what opens or closes.
 * ToState moves the row between its two looks, either directly through ApplyState or as one
 * sequence of parallel tweens kept in a member so that it can be stopped.
 */
#include "game/UI/Level/ChapterItem.h"

#include <string>

#include "GameFramework/Runtime/Localization/TextFormat.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/SystemManager.h"
#include "game/UI/Level/ChapterScrollArea.h"

namespace Brindle::UI::Level {

namespace {

// Opacity of an image through its colour's alpha.
Engine::Tween ImageAlpha(Engine::Image* image, float end, float duration) {
    // The callbacks hold a Ref, not the bare pointer, because the tween can outlive the image.
    // Each step reads the colour afresh and replaces the alpha alone, so the other channels keep
    // their present values.
    Engine::Ref<Engine::Image> target(image);
    return Engine::TweenOpacity([target] { return target ? target->color().a : 0.0f; },
                                [target](float a) {
                                    if (!target) return;
                                    Engine::Color c = target->color();
                                    c.a = a;
                                    target->SetColor(c);
                                },
                                end, duration);
}

// Unlike ImageAlpha this drives the whole colour, alpha included, so the two should not run on the
// same image together.
Engine::Tween GraphicColor(Engine::Graphic* graphic, Engine::Color end, float duration) {
    Engine::Ref<Engine::Graphic> target(graphic);
    return Engine::TweenColor([target] { return target ? target->color() : Engine::Color::White(); },
                              [target](Engine::Color c) {
                                  if (target) target->SetColor(c);
                              },
                              end, duration);
}

void SetAlpha(Engine::Image* image, float a) {
    if (!image) return;
    Engine::Color c = image->color();
    c.a = a;
    image->SetColor(c);
}

// Hides through alpha and input flags and leaves the object active. Raycasts have to go off as
// well: an invisible group that still blocked them would swallow taps meant for what lies beneath.
void ShowGroup(Engine::CanvasGroup* group, bool show) {
    if (!group) return;
    group->SetAlpha(show ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(show);
    group->SetInteractable(show);
}

}  // namespace

void ChapterItem::SetLevelItem(int i, LevelItem* item) {
    if (i < 0 || i >= kLevelCount) return;
    levelItems[static_cast<std::size_t>(i)] = item;
}

LevelItem* ChapterItem::GetLevelItem(int i) const {
    if (i < 0 || i >= kLevelCount) return nullptr;
    return levelItems[static_cast<std::size_t>(i)].get();
}

// Passed on to the level items present now. One added later through SetLevelItem does not receive
// it, so the items have to be set first.
void ChapterItem::SetScrollArea(ChapterScrollArea* area) {
    scrollArea = area;
    for (auto& item : levelItems) {
        if (auto* l = item.get()) l->SetScrollArea(area);
    }
}

void ChapterItem::OnDestroy() {
    KillTween(sequence);
    GameFrameworkBehaviour::OnDestroy();
}

void ChapterItem::UpdateData(const Data& value) {
    data = value;
    UpdateUI();
}

void ChapterItem::UpdateUI() {
    if (auto* b = button.get()) b->SetInteractable(data.isUnlock);
    ShowGroup(groupExpand.get(), data.isUnlock);
    ShowGroup(groupLock.get(), !data.isUnlock);
    if (auto* text = textChapter.get()) {
        std::string format;
        auto* localization = SystemManager::Localization();
        // When the text is not available the label keeps what it showed before. The index counts
        // from 0, the shown number from 1.
        if (localization && localization->TryGetText("Chapter {index}", format)) {
            text->SetText(GameFramework::Localization::TextFormat::Format(format, {std::to_string(data.index + 1)}));
        }
    }
    if (auto* text = textLevel.get()) {
        // Levels are numbered on through the chapters from 1. If kLevelCount is 4, index 0 gives
        // "1-4" and index 2 gives first = 9 and "9-12".
        const int first = data.index * kLevelCount + 1;
        text->SetText(std::to_string(first) + "-" + std::to_string(first + kLevelCount - 1));
    }
    // Here entry 0 is unlocked and entry 1 locked, whereas the colour and alpha tables below use 0
    // for expanded and 1 for collapsed.
    if (auto* image = imageBackgroundCollapse.get()) image->SetSprite(backgrounds[data.isUnlock ? 0 : 1]);
    ToState(data.state == State::Expand, true);
}

// The row does not toggle itself: data.state picks the request and is not written here. A locked
// row ignores the call even if it arrives by another way than its disabled button.
void ChapterItem::OnClick() {
    auto* area = scrollArea.get();
    if (!area || !data.isUnlock) return;
    if (data.state == State::Expand) area->CollapseChapterItem(data.index);
    else area->ExpandChapterItem(data.index);
}

void ChapterItem::StopAnimation() { KillTween(sequence); }

// Sets the end values that the tweens in ToState run towards. The two have to list the same
// properties with the same targets, or a row would look different depending on whether it was
// animated.
void ChapterItem::ApplyState(bool isExpand) {
    const std::size_t k = isExpand ? 0 : 1;
    if (auto* e = layoutElement.get()) e->SetPreferredHeight(isExpand ? expandHeight : collapseHeight);
    SetAlpha(imageBackgroundExpand.get(), isExpand ? 1.0f : 0.0f);
    if (auto* t = textChapter.get()) t->SetColor(textColors[k]);
    if (auto* t = textLevel.get()) t->SetColor(textColors[k]);
    if (auto* i = imageExpand.get()) {
        i->SetColor(imageColors[k]);
        i->transform().SetRotation(isExpand ? 0.0f : 180.0f);
    }
    if (auto* g = canvasGroup.get()) g->SetAlpha(alphas[k]);
}

void ChapterItem::ToState(bool isExpand, bool immediate) {
    // The old animation has to stop first, even for an immediate change, or it would go on writing
    // heights and colours over the new state.
    KillTween(sequence);
    sequence = Engine::Sequence();
    // Level items are refreshed only on the way to expanded, before anything moves, so that they
    // are right as the row opens. A collapsing row keeps its former contents while it closes.
    if (isExpand) {
        for (int i = 0; i < kLevelCount; ++i) {
            if (auto* item = GetLevelItem(i)) item->UpdateData(data.datas[static_cast<std::size_t>(i)]);
        }
    }
    // Completing a sequence at once ends where ApplyState puts everything, without making
    // tweens for every row the list fills while it scrolls.
    if (immediate) {
        ApplyState(isExpand);
        return;
    }
    const std::size_t k = isExpand ? 0 : 1;
    const float d = itemAnimationDuration;
    auto ease = Engine::Ease::InOutSine;
    Engine::Sequence s = Engine::Sequence::Create();
    // The tweens are joined, so all run side by side for the same duration. Their getters read the
    // present value: a row reversed at height 300 on its way to 500 starts back from 300 without a
    // jump.
    if (auto* e = layoutElement.get()) {
        Engine::Ref<Engine::LayoutElement> target(e);
        s.Join(Engine::Tween::To([target] { return target ? target->preferredHeight() : 0.0f; },
                                 [target](float h) {
                                     if (target) target->SetPreferredHeight(h);
                                 },
                                 isExpand ? expandHeight : collapseHeight, d)
                   .SetEase(ease));
    }
    if (auto* i = imageBackgroundExpand.get()) s.Join(ImageAlpha(i, isExpand ? 1.0f : 0.0f, d).SetEase(ease));
    if (auto* t = textChapter.get()) s.Join(GraphicColor(t, textColors[k], d).SetEase(ease));
    if (auto* t = textLevel.get()) s.Join(GraphicColor(t, textColors[k], d).SetEase(ease));
    if (auto* i = imageExpand.get()) {
        s.Join(GraphicColor(i, imageColors[k], d).SetEase(ease));
        s.Join(Engine::TweenRotate(i->transform(), isExpand ? 0.0f : 180.0f, d).SetEase(ease));
    }
    if (auto* g = canvasGroup.get()) {
        Engine::Ref<Engine::CanvasGroup> target(g);
        s.Join(Engine::TweenOpacity([target] { return target ? target->alpha() : 1.0f; },
                                    [target](float a) {
                                        if (target) target->SetAlpha(a);
                                    },
                                    alphas[k], d)
                   .SetEase(ease));
    }
    s.SetLink(this);
    // Kept so that StopAnimation, OnDestroy and the next ToState can reach the running animation.
    sequence = s;
}

}  // namespace Brindle::UI::Level
