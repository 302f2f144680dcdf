/*
 * Runs one tutorial lesson from setup to close. OnInitialize reads which lesson is due, listens to
 * the game's events and sets the message; showing then moves the lesson's elements under holders
 * in the content layer and places the box by their bounds. parentCaches remembers where the
 * elements came from, and both hiding and destruction use it to put them back. Taps on lifted
 * elements are on only from fully shown until hiding starts. The OK button and the event that
 * matches the lesson both end in OnClickOk.
 */
#include "game/UI/View/GuideViewController.h"

#include <algorithm>
#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/render/Text.h"
#include "game/ConstValue.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/Tools/UiKit.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::View {

namespace {

using Strategy::Guide::GuideType;

// The key is the English sentence itself. GenerateUI fills the {count} of Question, so another key
// with a placeholder needs a branch there too. The switch has no default, which lets a compiler
// warn when a new GuideType lacks a case.
const char* MessageKey(GuideType type) {
    switch (type) {
        case GuideType::AddTimeItem: return "Add 20s if you want more time.";
        case GuideType::HintItem: return "Try use ERASER to help you remove a wrong option.";
        case GuideType::Time: return "Try to find the correct option before the countdown ends.";
        case GuideType::Question: return "You will complete this level by completing {count} questions.";
        case GuideType::QuestionAndOptions: return "Find the right option based on the question.";
        case GuideType::CategoryEdit: return "Tap here to change the difficulty at any time.";
    }
    return "";
}

// Null while there is no game system, so callers check before they subscribe.
Brindle::Game::GameManager* Game() {
    auto* game = SystemManager::GameSystem();
    return game ? &game->Game() : nullptr;
}

// The smallest rectangle around both: x from 0 to 10 and x from 30 to 50 give 0 to 50, the space
// between them included.
Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin());
    const float y0 = std::min(a.yMin(), b.yMin());
    const float x1 = std::max(a.xMax(), b.xMax());
    const float y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void GuideViewController::OnInitialize() {
    PopupViewController::OnInitialize();
    // Must come before GenerateUI, which picks the message by this type. Without a strategy
    // manager the default from the header stays.
    if (auto* strategy = SystemManager::Strategy()) guideType = strategy->Guide().CurrentGuideType();
    if (auto* game = Game()) {
        // All the events are subscribed whatever the lesson is; each handler compares guideType
        // and ignores those that belong to another lesson.
        game->OnClickAddTime().Add([this] { ClickAddTimeHandler(); }, this);
        game->OnClickHint().Add([this] { ClickHintHandler(); }, this);
        game->OnNextQuestion().Add([this](bool isAnswer) { ClickOptionButtonHandler(isAnswer); }, this);
    }
    if (auto* strategy = SystemManager::Strategy()) {
        strategy->Category().OnClickEditButton().Add([this] { ClickEditHandler(); }, this);
    }
    SetContentTaps(false);
    GenerateUI();
}

// After a normal close OnVisibleHid has already emptied parentCaches, so the second restore finds
// nothing to do.
void GuideViewController::OnDestroy() {
    // Whatever ended the lesson, the lifted elements go home and are not destroyed with it.
    RestoreElements();
    PopupViewController::OnDestroy();
}

void GuideViewController::GenerateUI() {
    parts.message->SetKey(MessageKey(guideType));
    if (guideType == GuideType::Question) parts.message->SetInsertValues({std::to_string(ConstValue::levelQuestionCount)});
}

std::vector<Engine::GameObject*> GuideViewController::LiftedElements() const {
    std::vector<Engine::GameObject*> out;
    for (const auto& lifted : parentCaches) {
        if (auto* element = lifted.element.get()) out.push_back(element);
    }
    return out;
}

// The order matters: PlaceBox measures the elements that LiftElements has just recorded. Taps stay
// off until OnVisibleShown, so a lifted element does not react while the popup is still appearing.
void GuideViewController::OnVisibleShowing() {
    PopupViewController::OnVisibleShowing();
    LiftElements();
    PlaceBox();
    SetContentTaps(false);
}

void GuideViewController::OnVisibleShown() {
    PopupViewController::OnVisibleShown();
    SetContentTaps(true);
    // Seen: from now on the lesson is done, also if the game ends during it.
    if (auto* strategy = SystemManager::Strategy()) strategy->Guide().GuideComplete(guideType);
}

// The box goes at once, but the elements stay lifted until OnVisibleHid, so they do not drop under
// the dimming while it is still fading.
void GuideViewController::OnVisibleHiding() {
    PopupViewController::OnVisibleHiding();
    SetContentTaps(false);
    parts.box->SetActive(false);
}

void GuideViewController::OnVisibleHid() {
    PopupViewController::OnVisibleHid();
    RestoreElements();
}

void GuideViewController::SetContentTaps(bool on) {
    parts.guideContent->SetInteractable(on);
}

// Moves each element of the lesson into a holder of its own under the content layer. Elements that
// are gone, being destroyed or without a parent to return to are skipped.
void GuideViewController::LiftElements() {
    auto* content = parts.guideContent.get();
    auto* strategy = SystemManager::Strategy();
    if (!content || !strategy) return;
    for (const auto& ref : strategy->Guide().GuideTransforms()) {
        auto* element = ref.get();
        if (!element || element->IsDestroying()) continue;
        // An element that is already lifted keeps its first record. Lifting it again would record
        // the holder as its parent, and it could no longer go home.
        const bool known = std::any_of(parentCaches.begin(), parentCaches.end(),
                                       [element](const Lifted& l) { return l.element.get() == element; });
        if (known) continue;
        auto* parent = element->parent();
        if (!parent) continue;
        // The holder copies the parent's rectangle on screen, so the element keeps its own
        // anchors, size and scale and looks exactly as before.
        const auto& from = parent->transform();
        auto* holder = Engine::GameObject::Create("Lifted" + element->name(), content->gameObject());
        auto& rect = holder->transform();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // position() is where the pivot lies, so the two rectangles coincide only if the holder
        // has the parent's pivot as well as its size.
        rect.SetPivot(from.pivot());
        rect.SetSizeDelta(from.rect().size());
        const Engine::Vec3 scale = from.lossyScale();
        const Engine::Vec3 base = content->transform().lossyScale();
        // Local scale multiplies with the content's own: a parent at 0.5 on screen under a content
        // at 0.25 needs 2, as 0.25 * 2 = 0.5. A content scale of zero falls back to 1 instead of
        // dividing by it.
        rect.SetLocalScale(Engine::Vec3{base.x != 0 ? scale.x / base.x : 1, base.y != 0 ? scale.y / base.y : 1, 1});
        rect.SetPosition(from.position());
        // Called before the element moves in, so the card is the holder's earlier child and lies
        // behind the text.
        BackText(element, holder);
        Lifted lifted;
        lifted.element = element;
        lifted.parent = parent;
        lifted.holder = holder;
        lifted.siblingIndex = element->siblingIndex();
        element->SetParent(holder);
        parentCaches.push_back(std::move(lifted));
    }
}

void GuideViewController::BackText(Engine::GameObject* element, Engine::GameObject* holder) {
    // A text lifted alone was drawn on a card, which stays under the dim: without a card of
    // its own it would stand on the dimmed one, where it does not stand out.
    auto* text = element->GetComponent<Engine::Text>();
    // An image anywhere in the element, inactive ones included, counts as a background of its own.
    if (!text || element->GetComponentInChildren<Engine::Image>(true)) return;
    const auto& from = element->transform();
    auto* backing = Engine::GameObject::Create("Backing", holder);
    auto& rect = backing->transform();
    rect.SetAnchors(from.anchorMin(), from.anchorMax());
    rect.SetPivot(from.pivot());
    rect.SetAnchoredPosition(from.anchoredPosition());
    Engine::Vec2 size = from.sizeDelta();
    // Round the words, where the text is a centred line in a rectangle of its own.
    if (from.anchorMin() == from.anchorMax() && from.pivot().x == 0.5f &&
        text->alignment() == Engine::TextAlignment::MiddleCenter) {
        size = {std::min(size.x, text->PreferredWidth() + 2 * kBackingMargin), size.y + kBackingMargin / 2};
    }
    rect.SetSizeDelta(size);
    Tools::UiKit::AtlasImage(backing, "card_white");
}

// The element has to leave its holder before the holder is destroyed, or it would go with it. That
// is what happens on purpose to an element whose old parent is gone or going. Clearing the list
// makes a repeated call harmless.
void GuideViewController::RestoreElements() {
    for (auto& lifted : parentCaches) {
        auto* element = lifted.element.get();
        auto* parent = lifted.parent.get();
        if (element && parent && !parent->IsDestroying()) {
            element->SetParent(parent);
            element->SetSiblingIndex(lifted.siblingIndex);
        }
        if (auto* holder = lifted.holder.get()) Engine::GameObject::Destroy(holder);
    }
    parentCaches.clear();
}

void GuideViewController::PlaceBox() {
    auto* boxObject = parts.box.get();
    if (!boxObject) return;
    auto& rect = boxObject->transform();
    const auto elements = LiftedElements();
    // With nothing to point at, the box goes to its anchor, the middle of the screen in this
    // template, without a notch.
    if (elements.empty()) {
        rect.SetAnchoredPosition({0, 0});
        parts.notch->SetActive(false);
        return;
    }
    Engine::Rect around = elements.front()->transform().WorldBounds();
    for (auto* element : elements) around = Union(around, element->transform().WorldBounds());

    // The screen in world units, and the box's size there.
    auto& screen = gameObject()->transform();
    const Engine::Rect bounds = screen.WorldBounds();
    const Engine::Vec3 scale = rect.lossyScale();
    const float height = rect.rect().h * scale.y;
    const float width = rect.rect().w * scale.x;
    const float gap = kBoxGap * scale.y;
    const float margin = kScreenMargin * scale.y;
    // Free space on each side of the elements, with the screen margin already taken off. On a
    // screen 1920 high at scale 1, elements from 1000 to 1200 leave 960 below and 680 above; the
    // box needs 400 + 36, so it goes below, with its middle at 1000 - 36 - 200 = 764.
    const float below = around.yMin() - bounds.yMin() - margin;
    const float above = bounds.yMax() - around.yMax() - margin;
    // Below when it fits there (or fits better there), else above.
    const bool underneath = below >= height + gap || below >= above;
    float y = underneath ? around.yMin() - gap - height / 2 : around.yMax() + gap + height / 2;
    // y is the middle of the box, so its pivot has to be centred. If the chosen side had room
    // enough this changes nothing; otherwise it pulls the box back onto the screen.
    y = std::clamp(y, bounds.yMin() + margin + height / 2, bounds.yMax() - margin - height / 2);
    const float x = std::clamp(around.center().x, bounds.xMin() + margin + width / 2, bounds.xMax() - margin - width / 2);
    rect.SetPosition({x, y});

    // The notch on the edge that faces the element, under the element's middle.
    auto& notchRect = parts.notch->transform();
    // Keeps the middle of the notch 70 units away from the box's side edges. With the box 900 wide
    // that allows -380 to 380, so an element 390 to the left of the box's middle gets the notch at
    // -380.
    const float halfWidth = rect.rect().w / 2 - 70;
    // The distance is in world units and the notch is placed in the box's own, hence the division
    // by the scale.
    const float local = std::clamp((around.center().x - x) / (scale.x != 0 ? scale.x : 1), -halfWidth, halfWidth);
    notchRect.SetAnchoredPosition({local, underneath ? rect.rect().h / 2 : -rect.rect().h / 2});
    parts.notch->SetActive(true);
}

void GuideViewController::OnClickOk() {
    // Only this lesson closes, whatever may have come over it.
    if (isClosing || !viewElementSystem || viewElementSystem->CurrentViewElementController() != this) return;
    isClosing = true;
    viewElementSystem->TryQuitView(false);
}

void GuideViewController::ClickAddTimeHandler() {
    if (guideType == GuideType::AddTimeItem) OnClickOk();
}

void GuideViewController::ClickHintHandler() {
    if (guideType == GuideType::HintItem) OnClickOk();
}

void GuideViewController::ClickEditHandler() {
    if (guideType == GuideType::CategoryEdit) OnClickOk();
}

// Hears the game's next-question event, and a right or a wrong answer ends the lesson alike. The
// cancel flag is set before closing, so it already stands when the view system acts on the quit.
void GuideViewController::ClickOptionButtonHandler(bool /*isAnswer*/) {
    if (guideType != GuideType::QuestionAndOptions) return;
    if (auto* strategy = SystemManager::Strategy()) strategy->Guide().SetCancelNextGuide(true);
    OnClickOk();
}

}  // namespace Brindle::UI::View
