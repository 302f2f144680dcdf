/*
 * Builds the object trees of level play in code instead of loading them from prefabs. The helpers
 * in the unnamed namespace create one block each under a given parent (countdown, question card,
 * option, item, counter, particles) and return its component, already given its images and labels.
 * BuildGameView puts these blocks together, collects the pointers in one GameViewController::Parts
 * and hands that over last; from then on the view controller fills in texts, states and positions.
 * Object names matter throughout, since handlers and the public path constants find objects by
 * them. Register makes the two screen builders known under their resource paths.
 */
#include "game/UI/Game/GameTemplates.h"

#include <cmath>
#include <numbers>
#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Ads/RewardVideoButton.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/View/ViewTable.h"

namespace Brindle::UI::Game {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Tools::LabelRole;
using Tools::Palette;
using Tools::UiKit;

// The ring is cut into 25 steps of 360 / 25 = 14.4 degrees. BuildTimer loads its number pictures
// in a separate loop with its own 25, so changing this constant alone leaves that loop as it is.
constexpr int kSegments = 25;
// The countdown's centre below the top edge; the counter's badges share its line.
constexpr float kTimerCentreY = 205;

// The name is more than a label: OptionButtonPath, the path constants in the header and the
// Find("Button") calls in BuildGameView look objects up by it, so renaming a node breaks those
// lookups.
GameObject* Node(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

// A picture of the UI atlas; `raycast` when it takes the touches of its object.
Engine::Image* AddImage(GameObject* object, const char* sprite, bool raycast = false) {
    // The flag is written in both cases, so a decoration laid over a button leaves the touches to
    // the button below, whatever UiKit::AtlasImage set.
    auto* image = UiKit::AtlasImage(object, sprite);
    image->SetRaycastTarget(raycast);
    return image;
}

Engine::SpritePtr AtlasSprite(const char* name) { return Engine::Sprite::FromAtlas(UiKit::kAtlas, name); }

// ---- countdown ----

Timer* BuildTimer(GameObject* parent) {
    // Hung from the middle of the top edge with its centre 205 units down, so the 230-unit ring
    // reaches from 90 to 320 below the edge. BuildQuestionArea counts on this half height of 115.
    auto* root = Node("Timer", parent);
    root->transform().Place({0.5f, 1}, {230, 230}, {0, -kTimerCentreY});
    auto* ring = Node("Ring", root);
    ring->transform().Stretch();
    AddImage(ring, "timer_ring");

    auto* light = Node("Light", root);
    light->transform().Place({0.5f, 0.5f}, {200, 200});
    UiKit::AtlasImage(light, "shine", Palette::Glow);

    // The segments lie in the ring's dark band, clockwise from the top.
    auto* track = Node("Track", root);
    // Two layers with the same layout: Track holds the empty segments and Time the lit ones. Only
    // Time goes to the Timer below, so the empty ones stay as they were built.
    track->transform().Stretch();
    auto* time = Node("Time", root);
    time->transform().Stretch();
    const float radius = 95;
    for (int i = 0; i < kSegments; ++i) {
        // Negative steps run clockwise, because positive angles turn anticlockwise. The 90 added
        // below moves the start from the right-hand side to the top. Segment 0 lands at (0, 95);
        // segment 5 has -72 degrees, so its place is taken at 18 degrees, about (90.4, 29.4).
        const float degrees = -360.0f * static_cast<float>(i) / kSegments;
        const float radians = (90.0f + degrees) * std::numbers::pi_v<float> / 180.0f;
        const Vec2 at{radius * std::cos(radians), radius * std::sin(radians)};
        for (auto [layer, sprite] : {std::pair{track, "timer_segment_empty"}, std::pair{time, "timer_segment"}}) {
            auto* segment = Node("Segment" + std::to_string(i), layer);
            // The pivot is the middle of the lower edge, so a segment stands on the circle of
            // radius 95 and, turned by the same angle, points outward. Its 19 units end at 114,
            // just inside the ring's half width of 115.
            segment->transform().Place({0.5f, 0.5f}, {12, 19}, at, {0.5f, 0});
            segment->transform().SetRotation(degrees);
            AddImage(segment, sprite);
        }
    }

    auto* timer = root->AddComponent<Timer>();
    timer->SetParts({.imageLight = light, .imageTime = time});
    std::vector<Engine::SpritePtr> numbers;
    // Each picture's index is the number it shows, from number_0 at 0 to number_25 at 25, so the
    // order of this list must stay unbroken.
    for (int n = 0; n <= 25; ++n) numbers.push_back(AtlasSprite(("number_" + std::to_string(n)).c_str()));
    timer->SetNumberSprites(std::move(numbers));
    timer->SetShowImageNumber(true);
    // The template captures nothing, so it can still be called long after this function has
    // returned. The image is made without a sprite, and the canvas group keeps a number from
    // catching touches.
    timer->SetImageNumberTemplate([](GameObject* p) {
        auto* number = Node("Number", p);
        number->transform().Place({0.5f, 0.5f}, {160, 160});
        number->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
        auto* image = number->AddComponent<Engine::Image>();
        image->SetRaycastTarget(false);
        return number;
    });
    // The text counterpart of the picture template above, with an empty label in place of the
    // image. Both kinds are supplied, while SetShowImageNumber(true) above picks the pictures.
    timer->SetTextNumberTemplate([](GameObject* p) {
        auto* number = Node("Number", p);
        number->transform().Place({0.5f, 0.5f}, {180, 140});
        number->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
        UiKit::Label(number, "", LabelRole::TimerNumber);
        return number;
    });
    return timer;
}

// ---- question ----

QuestionArea* BuildQuestionArea(GameObject* parent, GameObject*& indexObject) {
    // The index object goes back through a reference, because the QuestionArea takes only its text
    // while the view controller needs the object itself as the target of a lesson.
    auto* root = Node("Question", parent);
    // Below the whole countdown ring, with a little air.
    root->transform().Place({0.5f, 1}, {960, 420}, {0, -(kTimerCentreY + 115 + 12)}, {0.5f, 1});
    auto* card = Node("Card", root);
    card->transform().Stretch();
    // Made without a sprite: the card's look comes from the six sprites handed to the QuestionArea
    // at the end of this function.
    auto* background = card->AddComponent<Engine::Image>();
    background->SetRaycastTarget(false);

    auto* index = Node("Index", card);
    index->transform().Place({0.5f, 0.5f}, {800, 70}, {0, 117.5f});
    auto* indexText = UiKit::Label(index, "", LabelRole::QuestionIndex);
    indexObject = index;

    auto* border = Node("Border", card);
    // The frame is centred 140 below the card's centre and is 367 tall, so it ends 323.5 below
    // that centre. The card itself ends at 210, so the frame hangs 113.5 units out of it, which is
    // why the options start lower for picture questions.
    border->transform().Place({0.5f, 0.5f}, {557, 367}, {0, -140});
    UiKit::AtlasImage(border, "card_white", Palette::CardTint);
    auto* picture = Node("Picture", border);
    picture->transform().Place({0.5f, 0.5f}, {517, 327});
    auto* pictureImage = picture->AddComponent<Engine::Image>();
    pictureImage->SetRaycastTarget(false);
    // The picture box is 40 units smaller than its frame both ways, leaving a border of 20 on each
    // side. Pictures of another shape are fitted into the box without being stretched.
    pictureImage->SetPreserveAspect(true);
    // In the frame while its picture has not come.
    auto* pictureWait = Node("PictureWait", border);
    pictureWait->transform().Place({0.5f, 0.5f}, {480, 200});
    auto* pictureWaitText = UiKit::Label(pictureWait, "", LabelRole::Hint);
    pictureWait->SetActive(false);

    auto* content = Node("Content", card);
    content->transform().Place({0.5f, 0.5f}, {900, 200}, {0, -37});
    // Long picture questions need a small size to keep to one line of the picture card.
    auto* contentText = UiKit::Label(content, "", LabelRole::Question);

    auto* message = Node("Message", card);
    message->transform().Stretch();
    auto* messageText = UiKit::Label(message, "", LabelRole::Verdict);

    // Sits on the same object as the question's label and works on that label, so the symbols made
    // from its template belong to the question text and not to the card.
    auto* replace = content->AddComponent<TextImageReplace>();
    replace->SetText(contentText);
    replace->SetTagetSize(100);
    replace->SetPictureTemplate([](GameObject* p) {
        auto* symbol = Node("Symbol", p);
        symbol->transform().Place({0.5f, 0.5f}, {80, 80});
        AddImage(symbol, "symbol_box");
        return symbol;
    });

    auto* area = root->AddComponent<QuestionArea>();
    area->SetParts({.textIndex = indexText,
                    .textContent = contentText,
                    .imageBackground = background,
                    .imageMovie = pictureImage,
                    .textMessage = messageText,
                    .imageBorder = border,
                    .textImageReplace = replace,
                    .textPictureWait = pictureWaitText});
    area->SetMessageColors(Palette::RightGreen, Palette::WrongRed);
    area->SetPictureScale(0.72f);
    // The sprites go over by position alone: plain card first, then picture card, each as normal,
    // valid, invalid. Reordering the names would show a wrong verdict without any error.
    std::array<Engine::SpritePtr, 6> sprites;
    const char* names[] = {"normal", "valid", "invalid", "picture_normal", "picture_valid", "picture_invalid"};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sprites[i] = Engine::Sprite::Load(std::string("Brindle/Sprites/Question/") + names[i]);
    }
    area->SetSprites(sprites);
    return area;
}

// ---- options ----

OptionButton* BuildOption(GameObject* parent, int i) {
    // Two objects per option: the outer slot is sized by the layout group, and the button fills
    // it. GameViewController::UpdateOptionsLayout hides an unused option by switching off the
    // slot, so the remaining ones can close up.
    auto* slot = Node("Option" + std::to_string(i), parent);
    slot->transform().SetSizeDelta({900, GameViewController::kOptionHeight});
    // The layout group controls the height of its children without stretching them, so this
    // preferred height decides how tall the slot becomes.
    slot->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(GameViewController::kOptionHeight);

    auto* object = Node("Button", slot);
    object->transform().Stretch();
    // The one picture of the option that takes touches; the mark added further down does not, so a
    // tap on it still reaches the button.
    AddImage(object, "option_normal", true);
    auto* button = object->AddComponent<Engine::Button>();

    auto* letter = Node("Letter", object);
    // A column along the whole height of the left edge: with the pivot on its left side it starts
    // 36 units in and ends at 166.
    letter->transform().SetAnchors({0, 0}, {0, 1});
    letter->transform().SetPivot({0, 0.5f});
    letter->transform().SetSizeDelta({130, 0});
    letter->transform().SetAnchoredPosition({36, 0});
    auto* letterText = UiKit::Label(letter, "", LabelRole::OptionLetter);

    auto* text = Node("Text", object);
    text->transform().Stretch();
    text->transform().SetSizeDelta({-300, -24});
    auto* optionText = UiKit::Label(text, "", LabelRole::Option);

    // Right of the text, where the letter's column mirrors it.
    auto* mark = Node("Mark", object);
    mark->transform().Place({1, 0.5f}, {84, 84}, {-84, 0});
    auto* markImage = AddImage(mark, "check");
    mark->SetActive(false);

    auto* option = object->AddComponent<OptionButton>();
    option->SetParts({.button = button,
                      .imageBackground = object->GetComponent<Engine::Image>(),
                      .textIndex = letterText,
                      .textOption = optionText,
                      .imageMark = markImage});
    option->SetMarkSprites(AtlasSprite("check"), AtlasSprite("cross"));
    // Passed by position: normal, valid, invalid, disabled. The order has to agree with the one
    // OptionButton reads them in.
    option->SetSprites({AtlasSprite("option_normal"), AtlasSprite("option_valid"), AtlasSprite("option_invalid"),
                        AtlasSprite("option_disabled")});
    option->SetTextColors(Palette::Ink, Palette::DisabledInk);
    return option;
}

// ---- items ----

ItemButton* BuildItem(GameObject* parent, const std::string& name, float x, const char* icon, const char* background) {
    // The given x is only a starting place. GameViewController::LayOutItems sets it again when the
    // screen is initialised, because items may be missing, and keeps just the y.
    auto* root = Node(name, parent);
    root->transform().Place({0.5f, 0.5f}, {300, 150}, {x, 0});
    auto* object = Node("Button", root);
    object->transform().Stretch();
    auto* image = UiKit::Button(object, {.sprite = background}).image;

    auto* iconObject = Node("Icon", object);
    // Icon, count and gem share the 300 units around the centre: the icon covers -134 to -30, the
    // count -36 to 104 and the gem 90 to 142. A wider count label would run under the gem.
    iconObject->transform().Place({0.5f, 0.5f}, {104, 104}, {-82, 4});
    auto* iconImage = AddImage(iconObject, icon);

    auto* count = Node("Count", object);
    count->transform().Place({0.5f, 0.5f}, {140, 90}, {34, 2});
    auto* countText = UiKit::Label(count, "", LabelRole::ItemCount);

    auto* gem = Node("Gem", object);
    gem->transform().Place({0.5f, 0.5f}, {52, 52}, {116, 2});
    auto* gemImage = AddImage(gem, "gem");

    auto* item = root->AddComponent<ItemButton>();
    item->SetImageBackground(image);
    item->SetImageIcon(iconImage);
    item->SetTextCount(countText);
    item->SetImageGem(gemImage);
    // The same background name is used twice, for the button as built and for the sprite to go
    // back to after grey, so an item keeps its own colour.
    item->SetBackgroundSprites(AtlasSprite(background), AtlasSprite("button_grey"));
    return item;
}

// ---- counter ----

GameObject* BuildBadge(GameObject* parent, const std::string& name, Vec2 anchor, const char* icon, const char* fill,
                       Color fillColor, Engine::Text*& text, Engine::Image*& progress) {
    // With x at 0 the badge is centred on the screen's edge, half of its 240 units showing; its
    // sideways place is left to CorrectCountArea. The label and the bar go back through
    // references, since the return value is the badge.
    auto* badge = Node(name, parent);
    badge->transform().Place(anchor, {240, 96}, {0, CorrectCountArea::kBadgeY});
    AddImage(badge, "card_white");
    auto* iconObject = Node("Icon", badge);
    iconObject->transform().Place({0, 0.5f}, {70, 70}, {48, 6});
    AddImage(iconObject, icon);
    // The pill's visible body lies 8 units inside its rectangle (the rest is its shadow):
    // the count sits in its upper part, the bar inside its lower edge.
    auto* count = Node("Count", badge);
    count->transform().Place({0.5f, 0.5f}, {130, 66}, {36, 12});
    text = UiKit::Label(count, "", LabelRole::Score);
    auto* bar = Node("Bar", badge);
    bar->transform().Place({0.5f, 0}, {124, 14}, {36, 27});
    AddImage(bar, "bar_background");
    auto* barFill = Node("Fill", bar);
    barFill->transform().Stretch();
    progress = AddImage(barFill, fill);
    progress->SetColor(fillColor);
    // The bar is one picture uncovered from its left end by the fill amount. The amount works only
    // with the Filled type, and 0 leaves the bar empty until the counter sets it.
    progress->SetType(Engine::Image::Type::Filled);
    progress->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    progress->SetFillOrigin(Engine::Image::Left);
    progress->SetFillAmount(0);
    return badge;
}

CorrectCountArea* BuildCounter(GameObject* parent) {
    auto* root = Node("CorrectCount", parent);
    root->transform().SetAnchors({0, 1}, {1, 1});
    root->transform().SetPivot({0.5f, 1});
    root->transform().SetSizeDelta({0, 160});
    // The row's top is put at -(205 - 77) = -128. The badges hang 77 below that, which makes 205,
    // the line of the countdown's centre. Changing either constant therefore keeps them level.
    root->transform().SetAnchoredPosition({0, -(kTimerCentreY + CorrectCountArea::kBadgeY)});
    Engine::Text* leftText = nullptr;
    Engine::Text* rightText = nullptr;
    Engine::Image* leftBar = nullptr;
    Engine::Image* rightBar = nullptr;
    // Mind the two meanings of right: the badge named "Right" counts right answers and sits on the
    // left edge, so it becomes the counter's left image. "Wrong" sits on the right edge.
    auto* left = BuildBadge(root, "Right", {0, 1}, "badge_right", "bar_fill", Palette::White, leftText, leftBar);
    auto* right = BuildBadge(root, "Wrong", {1, 1}, "badge_wrong", "bar_fill_orange", Palette::WrongBar,
                             rightText, rightBar);
    auto* counter = root->AddComponent<CorrectCountArea>();
    counter->SetImageLeft(left);
    counter->SetImageRight(right);
    counter->SetTextLeft(leftText);
    counter->SetTextRight(rightText);
    counter->SetImageProgressLeft(leftBar);
    counter->SetImageProgressRight(rightBar);
    return counter;
}

// The two callers pass different seeds, so the bursts at the left and right do not share one. A
// piece sent straight up at 900 turns back after 900 / 1600, about 0.56 seconds, so even the
// shortest life of 0.6 sees it start to fall.
Engine::ParticleBurst* BuildParticles(GameObject* parent, const std::string& name, Vec2 at, const char* sprite,
                                      std::uint64_t seed) {
    auto* object = Node(name, parent);
    object->transform().Place({0.5f, 1}, {10, 10}, at);
    auto* burst = object->AddComponent<Engine::ParticleBurst>();
    burst->SetSprite(AtlasSprite(sprite));
    burst->SetBurstCount(18);
    burst->SetLifetime(0.6f, 1.0f);
    burst->SetSpeed(500, 900);
    burst->SetDirection(90, 150);
    burst->SetGravity({0, -1600});
    burst->SetStartSize(36, 64);
    burst->SetEndSize(10, 20);
    burst->SetSpin(-240, 240);
    burst->SetSeed(seed);
    return burst;
}

}  // namespace

Timer* GameTemplates::BuildCountdown(GameObject* parent) { return BuildTimer(parent); }

// For index 2 this gives "PlayArea/OptionArea/Options/Option2/Button". The index is that of the
// slot and is not checked. It can differ from the letter on the button, because letters are given
// out anew when an option in between is hidden.
std::string GameTemplates::OptionButtonPath(int index) {
    return "PlayArea/OptionArea/Options/Option" + std::to_string(index) + "/Button";
}

GameObject* GameTemplates::BuildGameView(GameObject* parent) {
    auto* root = Node("Game", parent);
    root->transform().Stretch();
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>();
    // The controller is added before the blocks exist so that their buttons can be bound to it,
    // but it has no parts until SetParts at the end. Its OnInitialize uses most parts without a
    // null check, so it must not run before that.
    auto* view = root->AddComponent<GameViewController>();
    GameViewController::Parts viewParts;
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);
    // This is a copy of the table's entry, so the changed flag holds for this screen and leaves
    // the table alone.
    auto settings = View::ViewTable::GetSettings(View::ViewType::Game);
    settings.enableEscapeKeyDown = true;  // Back pauses the level
    view->SetViewElementSettings(settings);

    auto* play = Node("PlayArea", root);
    play->transform().Stretch();
    // A canvas group of its own below the root's: the controller locks the play area through it
    // while a question changes, without touching the group that belongs to the whole screen.
    viewParts.interactableArea = play->AddComponent<GameFramework::CanvasGroupController>();

    // Top row: pause, title.
    auto* top = Node("Top", play);
    top->transform().Stretch();
    auto* pause = Node("Pause", top);
    pause->transform().Place({0, 1}, {112, 112}, {86, -80});
    UiKit::Button(pause, {.sprite = "icon_pause"}).button->onClick.Add(view, &GameViewController::OnClickPause);

    auto* title = Node("Title", top);
    title->transform().Place({0, 1}, {250, 92}, {290, -80});
    AddImage(title, "card_blue");
    auto* titleText = Node("Text", title);
    titleText->transform().Stretch();
    titleText->transform().SetSizeDelta({-36, -12});
    auto* levelKey = UiKit::LocalizedLabel(titleText, "Level {index}", LabelRole::Heading);
    viewParts.imageTitle = title;
    viewParts.textLevel = levelKey;

    viewParts.correctCountArea = BuildCounter(play);
    viewParts.timer = BuildTimer(play);

    GameObject* indexObject = nullptr;
    viewParts.questionArea = BuildQuestionArea(play, indexObject);
    viewParts.textQuestionIndex = indexObject;

    auto* optionArea = Node("OptionArea", play);
    optionArea->transform().Stretch();
    // Leaves 424 units free below and 764 above. On a canvas 1920 tall that is 1920 - 1188 = 732,
    // centred (424 - 764) / 2 = -170 from the middle. UpdateOptionButtons sets the same margins
    // again for plain questions and others for pictures.
    optionArea->transform().SetSizeDelta({0, -(424.0f + 764.0f)});
    optionArea->transform().SetAnchoredPosition({0, (424.0f - 764.0f) / 2});
    auto* options = Node("Options", optionArea);
    options->transform().Stretch();
    options->transform().SetSizeDelta({-230, 0});
    auto* layout = options->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    // Not expanding the children leaves the spacing as the only thing that spreads the options;
    // UpdateOptionsLayout works it out from the number shown.
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    for (int i = 0; i < GameViewController::kOptionCount; ++i) viewParts.optionButtons[static_cast<std::size_t>(i)] = BuildOption(options, i);
    viewParts.optionArea = optionArea;
    viewParts.optionsLayout = layout;

    auto* items = Node("Items", play);
    items->transform().SetAnchors({0, 0}, {1, 0});
    items->transform().SetSizeDelta({0, 170});
    items->transform().SetAnchoredPosition({0, 255});
    auto* addTime = BuildItem(items, "AddTime", -335, "item_add_time", "button_blue");
    auto* hint = BuildItem(items, "Hint", 0, "item_hint", "button_orange");
    auto* video = BuildItem(items, "Video", 335, "icon_video", "button_green");
    // The view is called for these two items and does the paying. The video item gets no such
    // handler, as the RewardVideoButton added to it below brings the ad's own events.
    addTime->gameObject()->Find("Button")->GetComponent<Engine::Button>()->onClick.Add(
        view, &GameViewController::OnClickAddTime);
    hint->gameObject()->Find("Button")->GetComponent<Engine::Button>()->onClick.Add(
        view, &GameViewController::OnClickHint);
    // The video button plays a rewarded ad; its reward and its look follow the ad's events.
    auto* reward = video->gameObject()->Find("Button")->AddComponent<Ads::RewardVideoButton>();
    reward->SetRequestSource(Brindle::Ads::RewardRequestSource::GameIcon);
    reward->OnRewardVideoCloseAndFinish().Add([view] { view->OnVideoFinish(); }, view);
    reward->OnRewardVideoLoaded().Add([video] { video->EnableIconColor(); }, video);
    reward->OnRewardVideoNotLoaded().Add([video] { video->DisableIconColor(); }, video);
    viewParts.addTime = addTime;
    viewParts.hint = hint;
    viewParts.video = video;
    viewParts.rewardVideoButton = reward;
    viewParts.buttonLayout = items;

    viewParts.particles.emplace_back(BuildParticles(play, "ParticlesLeft", {-300, -420}, "star", 11));
    viewParts.particles.emplace_back(BuildParticles(play, "ParticlesRight", {300, -420}, "gem", 12));
    // Last, because the parts are moved out of viewParts here; a part filled in after this line
    // would never reach the controller.
    view->SetParts(std::move(viewParts));
    return root;
}

GameObject* GameTemplates::BuildGameBackground(GameObject* parent) {
    auto* root = Node("GameBackground", parent);
    root->transform().Stretch();
    auto* image = root->AddComponent<Engine::Image>();
    image->SetSprite(Engine::Sprite::Load("Brindle/Sprites/Backgrounds/Game"));
    // The background fills the whole screen, so it must not take touches meant for other things.
    image->SetRaycastTarget(false);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>();
    auto* element = root->AddComponent<GameFramework::UI::UIElementController>();
    element->SetVisibleObject(root);
    return root;
}

void GameTemplates::Register() {
    // Nothing is built here, only the builders are stored. The game screen is registered without a
    // check, while a background registered earlier is kept, so that one has to come before this
    // call.
    Engine::Templates::Register(kGameViewPath, &GameTemplates::BuildGameView);
    if (!Engine::Templates::Exists(kGameBackgroundPath)) {
        Engine::Templates::Register(kGameBackgroundPath, &GameTemplates::BuildGameBackground);
    }
}

}  // namespace Brindle::UI::Game
