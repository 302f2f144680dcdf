/*
 * Builds and runs the home selection: a header with the chosen category, a grid of tag buttons and
 * a drop-down list of categories. A choice goes through SetCurrentCategory, whose event leads to
 * CategoryChanged, which stores it and hands its tags to UpdateTags; the buttons then flip, and
 * ShowTag fills each while it is small. Pressing a tag opens the difficulty view or starts a game.
 * Whether taps count is decided in ApplyInput, from the wanted state and the tags' movement. While
 * open, the drop-down hangs in another layer, so Collapse moves it back and OnDestroy destroys it.
 */
#include "game/UI/Home/HomeSelectContent.h"

#include <algorithm>
#include <string>

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "Runtime/Core/MinusSign.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/input/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PositionConstraint.h"
#include "engine/ui/ScrollRect.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/Tools/LabelStyle.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Category/CategoryDifficultySelectViewController.h"
#include "game/UI/Category/CategoryDifficultySelectViewTemplate.h"
#include "game/UI/Game/TextImageReplace.h"
#include "game/UI/GameLayerController.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"

namespace Brindle::UI::View {

using Tools::LabelRole;
using Tools::UiKit;

namespace {

// Null while there is no strategy system, so callers check the result before use.
Strategy::Category::CategoryManager* Manager() {
    auto* strategy = SystemManager::Strategy();
    return strategy ? &strategy->Category() : nullptr;
}

// Normal and Addition share the first icon.
std::string IconOf(Strategy::Category::CategoryType type) {
    // Values 2 to 14 move down by one, so 2 gives category_1 and 14 gives category_13; anything
    // else gives category_0.
    const int value = static_cast<int>(type);
    return "category_" + std::to_string(value >= 2 && value <= 14 ? value - 1 : 0);
}

constexpr float kTagWidth = 460;
constexpr float kTagHeight = 180;
constexpr float kTagCorner = 36;
// The category list: two columns of buttons in a card; a list longer than the card scrolls.
constexpr float kListWidth = 960;
// Seven rows need 7 * 136 + 6 * 14 + 44 = 1080 and fit; an eighth makes it 1230, and the list
// scrolls.
constexpr float kListHeight = 1110;
// Two cells, the gap and the side padding fill the list's width exactly: 2 * 440 + 16 + 2 * 32 =
// 960. Change one of them and the others have to follow.
constexpr Engine::Vec2 kCategoryCell{440, 136};
constexpr Engine::Vec2 kCategorySpacing{16, 14};
constexpr Engine::Padding kListPadding{32, 32, 22, 22};
// The shine crosses the tags from edge to edge, then rests.
constexpr float kShineReach = 760;
constexpr float kShineSeconds = 1.1f;
constexpr float kShineRestSeconds = 2.4f;

}  // namespace

// Index 0 is the look of an ordinary category button, index 1 that of the chosen one; the text
// colours below use the same index.
const std::array<const char*, 2> HomeSelectContent::kCategoryBackgrounds = {"card_blue", "button_green"};
const std::array<Engine::Color, 2> HomeSelectContent::kCategoryTextColors = {Tools::Palette::White, Tools::Palette::Ink};

// Makes the whole tree under content and fills the component's references. The tag buttons start
// hidden and the header without text; CategoryChanged and ShowTag supply what they show. The order
// of creation is also the drawing order.
HomeSelectContent* HomeSelectContent::Build(Engine::GameObject* content) {
    auto* select = UiKit::Stretched("Select", content);
    auto* self = select->AddComponent<HomeSelectContent>();
    // Covers the header and the tags, and the drop-down too as long as it is closed and still a
    // child of this object.
    self->inputGroup = select->AddComponent<Engine::CanvasGroup>();

    // The header: the chosen category; pressing it opens the list.
    auto header = UiKit::Button("Category", select, {0.5f, 0.5f}, {900, 170}, {0, 400}, {.sprite = "button_blue"});
    auto* icon = UiKit::Object("Icon", header.object, {0, 0.5f}, {120, 120}, {95, 6});
    self->headerIcon = UiKit::AtlasImage(icon, IconOf(CategoryType::Addition));
    // Pictures lying on a button take no raycasts, so a press on them reaches the button.
    self->headerIcon->SetRaycastTarget(false);
    auto* name = UiKit::Object("Label", header.object, {0.5f, 0.5f}, {560, 100}, {0, 6});
    self->headerText = UiKit::LocalizedLabel(name, "", LabelRole::Button);
    auto* arrow = UiKit::Object("Arrow", header.object, {1, 0.5f}, {80, 80}, {-80, 6});
    UiKit::AtlasImage(arrow, "arrow_expand")->SetRaycastTarget(false);
    header.button->onClick.Add(self, &HomeSelectContent::OnClickExpand);

    // Two columns of tag buttons, and the shine they all follow.
    auto* tags = UiKit::Object("Tags", select, {0.5f, 0.5f}, {960, 960}, {0, -200});
    // Starts out of sight. The outer shine areas end 240 + 194 = 434 from the middle and a light
    // reaches 55 to each side, so at 760 the masks hide it, on the left as on the right.
    self->shinySource = UiKit::Object("ShinySource", tags, {0.5f, 0.5f}, {10, 10}, {-kShineReach, 0});
    for (int i = 0; i < kTagButtons; ++i) {
        const float x = i % 2 == 0 ? -240.0f : 240.0f;
        // The whole-number division puts two buttons in a row: 0 and 1 at 380, 2 and 3 at 186, and
        // so on in steps of 194.
        const float y = 380.0f - static_cast<float>(i / 2) * (kTagHeight + 14);
        auto tag = UiKit::Button("Tag" + std::to_string(i), tags, {0.5f, 0.5f}, {kTagWidth, kTagHeight}, {x, y},
                                 {.sprite = "tag_background_" + std::to_string(i % 4)});
        TagParts parts;
        parts.object = tag.object;
        parts.background = tag.image;
        // The shine, under the texts, seen only inside the button's rounded edge: clear of
        // its border, and of its corners' width at the sides.
        auto* shineArea = UiKit::Object("Shiny", tag.object, {0.5f, 0.5f}, {kTagWidth - 2 * kTagCorner, kTagHeight - 24});
        shineArea->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
        auto* light = UiKit::Object("Light", shineArea, {0.5f, 0.5f}, {110, kTagHeight});
        UiKit::AtlasImage(light, "shine")->SetRaycastTarget(false);
        auto* follow = light->AddComponent<Engine::PositionConstraint>();
        follow->AddSource(self->shinySource.get(), 1);
        follow->SetTranslationOffset({0, 0});
        // Only the horizontal position is followed: one moving source drives the lights of all
        // tags in step, and each light stays at the height of its own button.
        follow->SetAffectY(false);
        follow->SetConstraintActive(true);
        auto* label = UiKit::Object("Label", tag.object, {0.5f, 0.5f}, {340, 80}, {-40, 30});
        parts.name = UiKit::LocalizedLabel(label, "", LabelRole::TagName);
        auto* example = UiKit::Object("Example", tag.object, {0.5f, 0.5f}, {400, 60}, {0, -42});
        parts.example = UiKit::Label(example, "", LabelRole::TagExample);
        parts.exampleReplace = Category::SymbolPictures(parts.example.get());
        // The geometry tag shows its shapes instead of a sample.
        auto* picture = UiKit::Object("Picture", tag.object, {0.5f, 0.5f}, {180, 60}, {-110, -42});
        UiKit::AtlasImage(picture, "tag_geometry")->SetRaycastTarget(false);
        picture->SetActive(false);
        parts.picture = picture;
        auto edit = UiKit::Button("Edit", tag.object, {1, 1}, {90, 90}, {-55, -50}, {.sprite = "icon_edit"});
        parts.edit = edit.object;
        // The index is bound and not the tag, because the tag a button stands for changes with the
        // category.
        tag.button->onClick.Add(self, &HomeSelectContent::OnClickTag, i);
        edit.button->onClick.Add(self, &HomeSelectContent::OnClickEdit, i);
        tag.object->SetActive(false);
        self->tagButtons.push_back(parts);
    }

    // The drop-down, last so that it draws over the tags: a veil that closes it and the list.
    auto* dropDown = UiKit::Stretched("DropDown", select);
    self->dropDownGroup = dropDown->AddComponent<Engine::CanvasGroup>();
    auto veil = UiKit::Button(UiKit::Stretched("Veil", dropDown), {.sprite = "dim", .pressFeedback = false});
    veil.image->SetColor(Tools::Palette::Backdrop);
    self->veilGroup = veil.object->AddComponent<Engine::CanvasGroup>();
    // The same handler as the header's: the veil can be pressed while the list is open, so the
    // toggle closes it.
    veil.button->onClick.Add(self, &HomeSelectContent::OnClickExpand);
    // The header ends at 400 - 85 = 315. With its pivot on the top edge at 300, the list grows
    // downwards from just below the header and shrinks back towards it.
    auto* listObject = UiKit::Object("List", dropDown, {0.5f, 0.5f}, {kListWidth, kListHeight}, {0, 300}, {0.5f, 1});
    UiKit::AtlasImage(listObject, "card_white");
    auto* viewport = UiKit::Stretched("Viewport", listObject);
    viewport->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* listContent = UiKit::Object("Content", viewport, {0.5f, 1}, {kListWidth, kListHeight}, {0, 0}, {0.5f, 1});
    auto* grid = listContent->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(kCategoryCell);
    grid->SetSpacing(kCategorySpacing);
    grid->SetPadding(kListPadding);
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    // The content's height follows the number of rows; Locate takes its scroll range from it.
    listContent->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->AddComponent<Engine::ScrollRect>();
    scroll->SetContent(&listContent->transform());
    scroll->SetViewport(&viewport->transform());
    scroll->SetHorizontal(false);
    scroll->SetMovementType(Engine::ScrollRect::MovementType::Elastic);
    self->scrollRect = scroll;
    for (const auto& [type, tagList] : Strategy::Category::CategoryConfig::CategoryMap()) {
        auto button = UiKit::Button(std::string(Strategy::Category::ToString(type)), listContent, {0.5f, 1}, kCategoryCell,
                                    {0, 0}, {.sprite = kCategoryBackgrounds[0]});
        // Laid out from the top, so the locate step reads each button's top.
        button.object->transform().SetPivot({0.5f, 1});
        auto* buttonIcon = UiKit::Object("Icon", button.object, {0, 0.5f}, {90, 90}, {65, 0});
        UiKit::AtlasImage(buttonIcon, IconOf(type))->SetRaycastTarget(false);
        auto* label = UiKit::Object("Label", button.object, {0.5f, 0.5f}, {300, 90}, {45, 0});
        CategoryParts parts;
        parts.object = button.object;
        parts.background = button.image;
        // at() throws for a missing key, so each category in the map needs an entry in the key map
        // as well.
        const auto& key = Strategy::Category::CategoryConfig::CategoryKeyMap().at(type);
        parts.label = UiKit::LocalizedLabel(label, key, LabelRole::CategoryName)->Text();
        const CategoryType chosen = type;
        button.button->onClick.Add(self, &HomeSelectContent::OnClickCategoryButton, chosen);
        self->categoryButtons.emplace(type, parts);
    }
    self->dropDown = dropDown;
    self->list = listObject;
    // Stays inactive until Expand; its buttons are therefore placed by the layout only after it is
    // opened.
    dropDown->SetActive(false);
    return self;
}

namespace {

// The category the player chose in the current language; the standard tag has no list of
// its own, so the catalogue's first category stands in for it.
Strategy::Category::CategoryType ChosenCategory() {
    auto* manager = Manager();
    auto chosen = manager ? manager->GetCategorySelect() : Strategy::Category::CategoryType::Normal;
    const auto& map = Strategy::Category::CategoryConfig::CategoryMap();
    // The map must not be empty, as its first entry is read whenever the choice is not found.
    return map.contains(chosen) ? chosen : map.begin()->first;
}

}  // namespace

void HomeSelectContent::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    // Added before the first SetCurrentCategory, so that the change made there already reaches
    // CategoryChanged and fills the header and the tags.
    onCategoryChanged.Add([this](CategoryType type) { CategoryChanged(type); }, this);
    SetCurrentCategory(ChosenCategory());
    // Choices are kept per language: another language brings its own category.
    if (auto* localization = SystemManager::Localization()) {
        localization->OnLanguageChanged().Add(
            [this](GameFramework::Localization::LocalizationSystem*, const GameFramework::Localization::LanguageInfo&) {
                LanguageChanged();
            },
            this);
    }
    // Taps stay off at first. GuideCheck turns them on after CheckGuide was called and the wait in
    // WaitForButtons is over.
    DisableInteractable();
    StartRoutine(WaitForButtons());
    StartShine();
}

void HomeSelectContent::StartShine() {
    auto* source = shinySource.get();
    if (!source) return;
    auto& rect = source->transform();
    rect.SetAnchoredPosition({-kShineReach, 0});
    // One round is 1.1 seconds of crossing and 2.4 of rest. Each repeat begins again at the left,
    // and the link ends the endless loop together with the source.
    shineTween = Engine::Sequence::Create()
                     .Append(Engine::TweenAnchorPos(rect, {kShineReach, 0}, kShineSeconds).SetEase(Engine::Ease::InOutSine))
                     .AppendInterval(kShineRestSeconds)
                     .SetLoops(-1)
                     .SetLink(source);
}

void HomeSelectContent::OnDestroy() {
    KillTween(expandTween);
    KillTween(veilTween);
    KillTween(shineTween);
    for (auto& parts : tagButtons) KillTween(parts.tween);
    checkGuide.Stop();
    expandRoutine.Stop();
    // An open list lives in the drop-down layer and would outlive the screen there.
    if (auto* drop = dropDown.get(); drop && !drop->IsDestroying()) Engine::GameObject::Destroy(drop);
    GameFrameworkBehaviour::OnDestroy();
}

Engine::Routine HomeSelectContent::WaitForButtons() {
    co_await Engine::WaitForSeconds(kButtonShowSeconds);
    buttonShowCompleted = true;
}

void HomeSelectContent::LanguageChanged() {
    const CategoryType chosen = ChosenCategory();
    // SetCurrentCategory ignores an equal value, so the refresh calls CategoryChanged directly;
    // listeners of the event hear nothing in that case.
    if (chosen != currentCategory) {
        SetCurrentCategory(chosen);
    } else {
        // The same category: its header, buttons and tags are refreshed all the same.
        CategoryChanged(chosen);
    }
}

// Records the wish; while tags move, ApplyInput still holds the selection back, and
// HoldInputWhileTagsMove applies the wish when they have settled.
void HomeSelectContent::EnableInteractable() {
    inputWanted = true;
    ApplyInput();
}

void HomeSelectContent::DisableInteractable() {
    inputWanted = false;
    ApplyInput();
}

// The one place that writes both groups, so each change to inputWanted or tagsMoving has to be
// followed by a call.
void HomeSelectContent::ApplyInput() {
    // Tag buttons on the move take no taps: they may still show the tag they stood for.
    if (auto* group = inputGroup.get()) group->SetInteractable(inputWanted && tagsMoving == 0);
    // Open, the list is no longer under the selection's group.
    if (auto* group = dropDownGroup.get()) group->SetInteractable(inputWanted);
}

// Tells the state of the header and the tags: it is false during a flip even if the open list
// already takes taps.
bool HomeSelectContent::IsInteractable() const {
    auto* group = inputGroup.get();
    return group && group->interactable();
}

void HomeSelectContent::CheckGuide() {
    // A check still waiting is dropped, so repeated calls leave one routine and the guide is not
    // asked for twice.
    checkGuide.Stop();
    checkGuide = StartRoutine(GuideCheck());
}

Engine::Routine HomeSelectContent::GuideCheck() {
    while (!buttonShowCompleted) co_await Engine::NextFrame();
    // Taps are allowed before the guide's conditions are tested, as the buttons must work whether
    // or not a guide follows.
    EnableInteractable();
    auto* manager = Manager();
    auto* strategy = SystemManager::Strategy();
    if (!manager || !strategy || !manager->IsEnableGuide() || !strategy->Guide().CheckCategoryEdit()) co_return;
    if (auto* edit = FindGuideEditButton()) {
        strategy->Guide().ShowGuide(Strategy::Guide::GuideType::CategoryEdit, {Engine::Ref<Engine::GameObject>(edit)});
    }
}

// Prefers the tag the manager asks for; if that one is not shown or has no difficulty, the first
// shown button with an edit button serves instead. Null when there is none.
Engine::GameObject* HomeSelectContent::FindGuideEditButton() const {
    auto* manager = Manager();
    if (!manager) return nullptr;
    const TagType wanted = manager->GetGuideTagType();
    auto shownEdit = [manager](const TagParts& parts) -> Engine::GameObject* {
        auto* edit = parts.edit.get();
        return parts.enable && edit && manager->GetTagInfos(parts.tag).hasDifficulty ? edit : nullptr;
    };
    for (const auto& parts : tagButtons) {
        if (parts.tag == wanted) {
            if (auto* edit = shownEdit(parts)) return edit;
        }
    }
    for (const auto& parts : tagButtons) {
        if (auto* edit = shownEdit(parts)) return edit;
    }
    return nullptr;
}

void HomeSelectContent::SetCurrentCategory(CategoryType value) {
    // Choosing the category that is already shown neither raises the event nor flips the tags.
    if (value == currentCategory) return;
    currentCategory = value;
    onCategoryChanged.Invoke(value);
}

void HomeSelectContent::CategoryChanged(CategoryType type) {
    auto* manager = Manager();
    // Stored first, and also when ChosenCategory fell back to the first category, which then
    // becomes the saved choice.
    if (manager) manager->SetCategorySelect(type);
    if (auto* text = headerText.get()) {
        text->SetKey(manager ? manager->GetCategoryLocalizationKey(type) : std::string());
    }
    if (auto* icon = headerIcon.get()) icon->SetSprite(Engine::Sprite::FromAtlas(UiKit::kAtlas, IconOf(type)));
    for (auto& [category, parts] : categoryButtons) {
        const std::size_t state = category == type ? 1 : 0;
        if (auto* image = parts.background.get()) {
            image->SetSprite(Engine::Sprite::FromAtlas(UiKit::kAtlas, kCategoryBackgrounds[state]));
        }
        if (auto* label = parts.label.get()) label->SetColor(kCategoryTextColors[state]);
    }
    const auto& map = Strategy::Category::CategoryConfig::CategoryMap();
    auto found = map.find(type);
    // A type without an entry gives an empty list, so all tag buttons shrink and leave.
    UpdateTags(found != map.end() ? found->second : std::vector<TagType>{});
}

void HomeSelectContent::UpdateTags(const std::vector<TagType>& tags) {
    // What each button stands for changes at once; what it shows changes while it is small:
    // a shown button shrinks, takes its new tag (or leaves) and grows back; a hidden one
    // waits as long, then grows in.
    Engine::Ref<HomeSelectContent> self(this);
    for (std::size_t i = 0; i < tagButtons.size(); ++i) {
        auto& parts = tagButtons[i];
        parts.enable = i < tags.size();
        // A button beyond the end of the list keeps its old tag, so code that reads tag has to
        // check enable first. With 3 tags, buttons 0 to 2 are enabled and the others not.
        if (parts.enable) parts.tag = tags[i];
        auto* object = parts.object.get();
        if (!object) continue;
        // A flip left over from an earlier change would pull at the same scale as the new one and
        // could fill the button too soon.
        KillTween(parts.tween);
        auto& rect = object->transform();
        // Twice the hidden scale serves as the limit, so a button that is small or has barely
        // begun to grow counts as hidden and needs no shrinking.
        const bool shown = object->activeSelf() && rect.localScale().x > kHiddenScale * 2;
        if (shown) {
            parts.tween = Engine::TweenScale(rect, kHiddenScale, kTagFlipSeconds)
                              .SetEase(Engine::Ease::InBack)
                              .SetLink(object)
                              .OnComplete([self, i] {
                                  // Captures the index, not the parts, so ShowTag reads whatever
                                  // the button stands for when the shrinking ends. The reference
                                  // is tested, as this object may be gone by then.
                                  if (self) self->ShowTag(i, 0);
                              });
        } else {
            rect.SetLocalScale(Engine::Vec3{kHiddenScale, kHiddenScale, 1});
            // The content can be set at once because the button is small. The delay equals the
            // others' shrinking time, so all of them grow together.
            ShowTag(i, kTagFlipSeconds);
        }
    }
    // Started on each change, also when another flip is still under way; the newest run decides
    // when taps return.
    StartRoutine(HoldInputWhileTagsMove());
}

// Second half of a flip: puts the noted tag on the button and lets it grow. Expects the button at
// its small scale, as UpdateTags leaves it on both of its paths.
void HomeSelectContent::ShowTag(std::size_t index, float delay) {
    if (index >= tagButtons.size()) return;
    auto& parts = tagButtons[index];
    auto* object = parts.object.get();
    auto* manager = Manager();
    if (!object) return;
    // A button without a tag ends here, inactive, and the next UpdateTags takes it for hidden.
    object->SetActive(parts.enable);
    if (!parts.enable || !manager) return;
    const auto info = manager->GetTagInfos(parts.tag);
    if (auto* name = parts.name.get()) {
        // Cleared first, so the new key is never formatted with the old values.
        name->SetInsertValues({});
        name->SetKey(info.localizationKey);
        name->SetInsertValues(info.insertValues);
    }
    const bool geometry = parts.tag == TagType::Geometry;
    if (auto* example = parts.example.get()) {
        example->SetText(Core::WithMinusSign(info.example));
        example->gameObject()->SetActive(!geometry);
    }
    if (auto* picture = parts.picture.get()) picture->SetActive(geometry);
    // Has to follow SetText, because UpdateImage looks for the symbols in the label's current text
    // and replaces the previous pictures.
    if (auto* replace = parts.exampleReplace.get()) replace->UpdateImage();
    if (auto* edit = parts.edit.get()) edit->SetActive(info.hasDifficulty);
    KillTween(parts.tween);
    parts.tween = Engine::TweenScale(object->transform(), 1.0f, kTagFlipSeconds)
                      .SetDelay(delay)
                      .SetEase(Engine::Ease::OutBack)
                      .SetLink(object);
}

Engine::Routine HomeSelectContent::HoldInputWhileTagsMove() {
    // The counter serves as a ticket. If a second flip starts during the first, they hold 1 and 2;
    // the first wakes, finds 2 and leaves, and the second sets it to 0 and gives the input back.
    const int mine = ++tagsMoving;
    ApplyInput();
    // As long as a whole flip: one part for shrinking, one for growing.
    co_await Engine::WaitForSeconds(2 * kTagFlipSeconds);
    if (mine != tagsMoving) co_return;
    tagsMoving = 0;
    ApplyInput();
}

// Answers by what the buttons stand for, which changes at the start of a flip, so the button found
// may still show its former tag. Null when no enabled button has the tag.
Engine::GameObject* HomeSelectContent::FindTagButton(TagType tag) const {
    for (const auto& parts : tagButtons) {
        if (parts.enable && parts.tag == tag) return parts.object.get();
    }
    return nullptr;
}

Engine::GameObject* HomeSelectContent::FindCategoryButton(CategoryType type) const {
    auto found = categoryButtons.find(type);
    return found != categoryButtons.end() ? found->second.object.get() : nullptr;
}

void HomeSelectContent::OnClickExpand() {
    // Tested before isExpand is turned over, so the flag does not claim an open list that could
    // not be opened.
    if (!dropDown.get() || !list.get()) return;
    isExpand = !isExpand;
    if (isExpand) {
        expandRoutine.Stop();
        expandRoutine = StartRoutine(Expand());
    } else {
        Collapse();
    }
}

void HomeSelectContent::CategoryExpand() {
    auto* drop = dropDown.get();
    auto* layer = GameLayerController::HomeDropDownLayer();
    // In the higher layer the list draws over everything in the views. Without that layer it stays
    // here and opens in place.
    if (drop && layer) drop->SetParent(layer);
}

void HomeSelectContent::CategoryCollapse() {
    // Back under this object, the drop-down is once more covered by its input group and destroyed
    // along with it.
    if (auto* drop = dropDown.get()) drop->SetParent(gameObject());
}

// How far to scroll so that a button's top meets the padding line. With padding 22 and rows of
// 150, the third row is at -322, which asks for 300; if the range is 120, the result is 120.
// Content shorter than the window has a negative range and gives 0.
float HomeSelectContent::LocateOffset(float buttonY, float topPadding, float scrollRange) {
    const float y = buttonY + topPadding;
    if (y > 0) return 0;
    return std::max(0.0f, std::min(scrollRange, -y));
}

Engine::Routine HomeSelectContent::Locate() {
    // The list was activated just before, so the layout gets a frame to place the buttons and size
    // the content that are measured below.
    co_await Engine::NextFrame();
    auto found = categoryButtons.find(currentCategory);
    auto* scroll = scrollRect.get();
    auto* button = found != categoryButtons.end() ? found->second.object.get() : nullptr;
    if (!scroll || !button || !scroll->content() || !scroll->viewport()) co_return;
    auto& content = *scroll->content();
    float padding = 0;
    if (auto* grid = content.gameObject()->GetComponent<Engine::GridLayoutGroup>()) padding = grid->padding().top;
    const float range = content.rect().h - scroll->viewport()->rect().h;
    // Speed left from an earlier swipe would carry the content away from the position set next.
    scroll->StopMovement();
    content.SetAnchoredPosition({0, LocateOffset(button->transform().anchoredPosition().y, padding, range)});
}

// Opens the list in two stages: it is activated, moved to its layer and scrolled to the chosen
// category while invisible, then it grows as the veil fades in. Taps return when the growth is
// complete.
Engine::Routine HomeSelectContent::Expand() {
    auto* drop = dropDown.get();
    auto* listObject = list.get();
    if (!drop || !listObject) co_return;
    // A collapse still running would hide the drop-down at its end, in the middle of opening.
    KillTween(expandTween);
    KillTween(veilTween);
    // No taps while the list moves.
    DisableInteractable();
    drop->SetActive(true);
    CategoryExpand();
    auto& rect = listObject->transform();
    rect.SetLocalScale(Engine::Vec3{kHiddenScale, kHiddenScale, 1});
    auto* veil = veilGroup.get();
    if (veil) {
        veil->SetAlpha(kHiddenScale);
        // Blocks from the first moment, so that nothing beneath can be pressed while the veil is
        // still nearly clear.
        veil->SetBlocksRaycasts(true);
    }
    // Hides the frame in which the list is not yet scrolled to its place; the alpha goes back to 1
    // after Locate.
    if (auto* group = dropDownGroup.get()) group->SetAlpha(0);
    auto locate = Locate();
    co_await locate;
    if (auto* group = dropDownGroup.get()) group->SetAlpha(1);
    FadeVeil(1.0f);
    Engine::Ref<HomeSelectContent> self(this);
    expandTween = Engine::TweenScale(rect, 1.0f, kExpandDuration)
                      .SetEase(Engine::Ease::OutBack)
                      .SetLink(this)
                      .OnComplete([self] {
                          if (self) self->EnableInteractable();
                      });
}

void HomeSelectContent::Collapse() {
    auto* listObject = list.get();
    if (!listObject) return;
    // An Expand still waiting in Locate would otherwise go on afterwards and open the list again.
    expandRoutine.Stop();
    KillTween(expandTween);
    KillTween(veilTween);
    DisableInteractable();
    FadeVeil(kHiddenScale);
    Engine::Ref<HomeSelectContent> self(this);
    expandTween = Engine::TweenScale(listObject->transform(), kHiddenScale, kExpandDuration)
                      .SetEase(Engine::Ease::InBack)
                      .SetLink(this)
                      .OnComplete([self] {
                          // The list stays active until it has shrunk. Then blocking, alpha,
                          // parent and activity are all put back, and Expand sets each of them
                          // anew on the next opening.
                          if (!self) return;
                          if (auto* veil = self->veilGroup.get()) veil->SetBlocksRaycasts(false);
                          if (auto* group = self->dropDownGroup.get()) group->SetAlpha(0);
                          self->EnableInteractable();
                          self->CategoryCollapse();
                          if (auto* drop = self->dropDown.get()) drop->SetActive(false);
                      });
}

void HomeSelectContent::FadeVeil(float alpha) {
    // The tween is linked to this object and not to the veil, so both functions hold a checked
    // reference and do without the veil if it is gone.
    Engine::Ref<Engine::CanvasGroup> veil(veilGroup.get());
    veilTween = Engine::TweenOpacity([veil] { return veil ? veil->alpha() : 1.0f; },
                                     [veil](float a) {
                                         if (veil) veil->SetAlpha(a);
                                     },
                                     alpha, kExpandDuration)
                    .SetEase(Engine::Ease::InOutSine)
                    .SetLink(this);
}

void HomeSelectContent::OnClickCategoryButton(CategoryType type) {
    SetCurrentCategory(type);
    // OnClickExpand toggles, so it is called here only for an open list; a closed one would open.
    if (isExpand) OnClickExpand();
}

void HomeSelectContent::OnClickTag(int index) {
    auto* manager = Manager();
    if (!manager || index < 0 || index >= static_cast<int>(tagButtons.size())) return;
    const auto& parts = tagButtons[static_cast<std::size_t>(index)];
    if (!parts.enable) return;
    // A tag with difficulty levels asks for one first, unless the player chose not to be shown
    // that view again for this tag; the others start at once.
    if (manager->GetTagInfos(parts.tag).hasDifficulty && !manager->GetDoNotShowAgain(parts.tag)) {
        OpenDifficulty(parts.tag);
    } else {
        PlayTag(parts.tag);
    }
}

void HomeSelectContent::OnClickEdit(int index) {
    auto* manager = Manager();
    if (!manager || index < 0 || index >= static_cast<int>(tagButtons.size())) return;
    const auto& parts = tagButtons[static_cast<std::size_t>(index)];
    if (!parts.enable) return;
    manager->ClickEditButton();
    // Opens the view whatever the do-not-show choice says, which leaves the edit button as the way
    // back to it.
    OpenDifficulty(parts.tag);
}

void HomeSelectContent::OpenDifficulty(TagType tag) {
    // Set before the view is entered, so that the tag is already there when the view comes up.
    Category::CategoryDifficultySelectViewController::SetCurrentTagType(tag);
    SystemManager::UI()->View().EnterView(ViewType::CategoryDifficultySelect);
}

void HomeSelectContent::PlayTag(TagType tag) {
    auto* game = SystemManager::GameSystem();
    auto* player = SystemManager::Player();
    auto* manager = Manager();
    if (!game || !player || !manager) return;
    // The tags' questions arrive a moment after home shows (and after a change of language).
    auto& collections = manager->Collections();
    const auto language = SystemManager::Localization()->CurrentLanguage();
    const Core::LevelCollection* collection = nullptr;
    // On a miss the press itself starts no game: loading is begun and the player gets a toast. A
    // later press, once the collection has arrived, goes through to StartGame.
    if (!collections.TryGetLevelCollection(language, tag, collection)) {
        // A language chosen over home is loaded from the first press on.
        collections.StartLoad(language);
        if (collections.IsLoading()) {
            if (auto* toast = Toast::Toast::Instance()) toast->Show(kLoadingKey);
        } else {
            // Nothing is being loaded even after StartLoad, so waiting would not help and the
            // missing tag goes to the log.
            Engine::Log::Warning("Tag collection missing: " + std::string(Strategy::Category::ToString(tag)));
        }
        return;
    }
    // The level is the player's own for this tag and mode, so each tag keeps its separate
    // progress.
    game->Game().StartGame(tag, GameMode::Normal, player->GetCurrentLevel(tag, GameMode::Normal), 0);
}

}  // namespace Brindle::UI::View
