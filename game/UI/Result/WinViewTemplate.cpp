/*
 * Builds the win screen's object tree in code and wires it to its controller. Build adds
 * WinViewController to the root first, so that button clicks can be bound to it on the way, and
 * gathers pointers to the finished parts in one local Parts value. BuildReview and BuildChapter
 * fill their share of it, with BuildPanel making one review page at a time, and SetParts hands the
 * value over at the end. Siblings made later draw over earlier ones, so the order of calls in
 * Build is also the layering of the screen.
 */
#include "game/UI/Result/WinViewTemplate.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/ProgressBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/resources/Templates.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Ads/AdTemplates.h"
#include "game/UI/Game/QuestionPanel.h"
#include "game/UI/Game/TextImageReplace.h"
#include "game/UI/Result/ResultTemplates.h"
#include "game/UI/Result/WinViewController.h"
#include "game/UI/Result/VideoReward.h"
#include "game/UI/Result/WinningStreakChapterProgress.h"
#include "game/UI/View/ViewTable.h"

namespace Brindle::UI::Result {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Tools::LabelRole;
using Tools::Palette;
using Tools::UiKit;

// The size of one review page. BuildReview uses the same numbers for the clipping window, so one
// page fills the window exactly.
constexpr float kPageWidth = 760;
constexpr float kPageHeight = 540;

// Builds page i and returns its QuestionPanel. The number goes only into the object's name: all
// pages get the same anchor and no offset of their own.
Game::QuestionPanel* BuildPanel(GameObject* parent, int i) {
    auto* page = UiKit::Object("Question" + std::to_string(i), parent, {0, 0.5f}, {kPageWidth, kPageHeight});
    auto* index = UiKit::Object("Index", page, {0.5f, 1}, {kPageWidth - 40, 56}, {0, -34});
    auto indexStyle = Tools::LabelStyle::For(LabelRole::QuestionIndex);
    indexStyle.color = Palette::Lemon;
    auto* indexText = UiKit::Label(index, "", indexStyle);

    // Starts 80 below the page's top, under the index line, and is 540 - 80 = 460 tall, so it ends
    // at the page's lower edge. The pivot at the top makes the -80 count from the top edge.
    auto* viewport = UiKit::Object("Viewport", page, {0.5f, 1}, {kPageWidth - 20, kPageHeight - 80}, {0, -80}, {0.5f, 1});
    // The Mask clips to the shape of the Image beside it, so the Image has to be there although it
    // is clear and not shown.
    viewport->AddComponent<Engine::Image>()->SetColor(Palette::Clear);
    viewport->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* scroll = viewport->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(Engine::ScrollRect::MovementType::Elastic);

    auto* content = Engine::GameObject::Create("Content", viewport);
    // Anchored along the viewport's top edge with the pivot there too: the width follows the
    // viewport, and a change of height moves only the lower edge, so the text keeps its start.
    content->transform().SetAnchors({0, 1}, {1, 1});
    content->transform().SetPivot({0.5f, 1});
    content->transform().SetSizeDelta({0, 0});
    auto* layout = content->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(14);
    layout->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    // The height is the sum of the rows: 200 + 230 + 80 and two gaps of 14 make 538 with the
    // heights set below, 78 more than the viewport's 460, which is what there is to scroll.
    content->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(&content->transform());

    auto* question = Engine::GameObject::Create("Text", content);
    question->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(200);
    auto* questionText = UiKit::Label(question, "", LabelRole::Review);
    auto* replace = question->AddComponent<Game::TextImageReplace>();
    replace->SetText(questionText);
    replace->SetTagetSize(100);
    replace->SetPictureTemplate([](GameObject* p) {
        auto* symbol = UiKit::Object("Symbol", p, {0.5f, 0.5f}, {80, 80});
        UiKit::AtlasImage(symbol, "symbol_box");
        return symbol;
    });

    auto* picture = Engine::GameObject::Create("Picture", content);
    picture->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(230);
    auto* frame = UiKit::Stretched("Frame", picture);
    UiKit::AtlasImage(frame, "card_white", Palette::CardTint);
    auto* movie = UiKit::Object("Movie", picture, {0.5f, 0.5f}, {kPageWidth - 60, 228});
    auto* movieImage = movie->AddComponent<Engine::Image>();
    movieImage->SetRaycastTarget(false);
    movieImage->SetPreserveAspect(true);

    auto* answer = Engine::GameObject::Create("Answer", content);
    answer->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(80);
    auto* answerText = UiKit::Label(answer, "", LabelRole::ReviewAnswer);

    auto* panel = page->AddComponent<Game::QuestionPanel>();
    panel->SetParts({.subScrollPanel = scroll,
                     .viewport = viewport,
                     .content = content,
                     .textQuestion = questionText,
                     .textAnswer = answerText,
                     .imageLayout = picture,
                     .imageMovie = movieImage,
                     .textImageReplace = replace,
                     .textIndex = indexText});
    return panel;
}

// The review card: one page per question and the page buttons.
void BuildReview(GameObject* parent, WinViewController* view, WinViewController::Parts& screen) {
    // Hangs from its top edge at -410 and is 600 tall, so it ends at -1010, 20 above the chapter
    // card at -1030. A taller card here means moving the cards and texts below it.
    auto* card = UiKit::Object("Review", parent, {0.5f, 1}, {980, 600}, {0, -410}, {0.5f, 1});
    UiKit::AtlasImage(card, "card_dark");
    auto* pagesObject = UiKit::Object("Pages", card, {0.5f, 0.5f}, {kPageWidth, kPageHeight}, {0, 4});
    pagesObject->AddComponent<Engine::Image>()->SetColor(Palette::Clear);
    pagesObject->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* pages = pagesObject->AddComponent<Engine::PagedScrollView>();
    auto* content = Engine::GameObject::Create("Content", pagesObject);
    content->transform().SetAnchors({0, 0}, {0, 1});
    content->transform().SetPivot({0, 0.5f});
    content->transform().SetSizeDelta({kPageWidth, 0});
    pages->SetContent(&content->transform());
    // Pages are added in order, so a new list holds page i at questionPanels[i]. The count is
    // fixed at three here.
    for (int i = 0; i < 3; ++i) screen.questionPanels.emplace_back(BuildPanel(content, i));
    screen.scrollPanel = pages;

    // The card is 980 wide and the pages 760, which leaves 110 on either side for these 96 wide
    // buttons.
    auto previous = UiKit::Button("Previous", card, {0, 0.5f}, {96, 96}, {54, 0}, {.sprite = "icon_back"});
    auto next = UiKit::Button("Next", card, {1, 0.5f}, {96, 96}, {-54, 0}, {.sprite = "icon_back"});
    next.object->transform().SetRotation(180);
    previous.button->onClick.Add(view, &WinViewController::PreviousView);
    next.button->onClick.Add(view, &WinViewController::NextView);
}

// The chapter card: "Chapter n", "p/4", the four-step bar and its gift.
void BuildChapter(GameObject* parent, WinViewController::Parts& screen) {
    auto* card = UiKit::Object("Chapter", parent, {0.5f, 1}, {980, 220}, {0, -1030}, {0.5f, 1});
    UiKit::AtlasImage(card, "card_white");
    auto* title = UiKit::Object("Title", card, {0, 1}, {520, 76}, {300, -56});
    auto* chapterText = UiKit::LocalizedLabel(title, "Chapter {index}", LabelRole::CardTitle);
    auto* progress = UiKit::Object("Progress", card, {1, 1}, {200, 76}, {-230, -56});
    auto* progressText = UiKit::Label(progress, "", LabelRole::Score);

    auto* bar = UiKit::Object("ChapterProgress", card, {0.5f, 0}, {700, 60}, {-70, 62});
    auto* content = UiKit::Stretched("Content", bar);
    auto* contentGroup = content->AddComponent<Engine::CanvasGroup>();
    UiKit::AtlasImage(UiKit::Stretched("Track", content), "chapter_steps_empty");
    // Two filled pictures share the bar. This faint one is driven by the ProgressBar, the full one
    // below by WinningStreakChapterProgress, and being made later that one lies on top. Moving
    // either leaves the other's fill alone.
    auto* ghost = UiKit::AtlasImage(UiKit::Stretched("Before", content), "chapter_steps", Palette::FaintWhite);
    ghost->SetType(Engine::Image::Type::Filled);
    ghost->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    ghost->SetFillOrigin(Engine::Image::Left);
    auto* progressBar = bar->AddComponent<GameFramework::UI::ProgressBar>();
    progressBar->SetImageMask(ghost);
    auto* mask = UiKit::AtlasImage(UiKit::Stretched("Mask", content), "chapter_steps");
    mask->SetType(Engine::Image::Type::Filled);
    mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    mask->SetFillOrigin(Engine::Image::Left);
    // A child of the bar and not of Content, so fading the Content group out leaves the box as it
    // is.
    auto* boxObject = UiKit::Object("Box", bar, {1, 0.5f}, {120, 120}, {76, 6});
    auto* boxImage = UiKit::AtlasImage(boxObject, "gift_0");

    auto* chapter = bar->AddComponent<WinningStreakChapterProgress>();
    // No step pictures are added, so the component counts four steps: progress 2 fills 2 / 4 =
    // 0.5, or 350 of the bar's 700 units.
    chapter->SetParts({.mask = mask, .boxImage = boxImage, .content = contentGroup});
    chapter->SetGiftBoxTemplate([](GameObject* p) { return ResultTemplates::BigGiftBox(p); });

    screen.progressObject = card;
    screen.textChapter = chapterText;
    screen.textProgress = progressText;
    screen.progressBar = progressBar;
    screen.winningStreakChapterProgress = chapter;
}

}  // namespace

// Stores the function under kPath without building anything, so this has to run before the screen
// is asked for by that path.
void WinViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* WinViewTemplate::Build(GameObject* parent) {
    auto* root = UiKit::Stretched("Win", parent);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<WinViewController>();
    WinViewController::Parts viewParts;
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);
    // A copy is changed, so the flag is set for this view and the table's entry stays as it was.
    auto settings = View::ViewTable::GetSettings(View::ViewType::Win);
    settings.enableEscapeKeyDown = true;  // Back goes home
    view->SetViewElementSettings(settings);

    auto* content = UiKit::Stretched("Content", root);
    // The bottom banner keeps its strip: the content is drawn a little smaller, from the top.
    content->transform().SetPivot({0.5f, 1});
    // With the pivot at the top the whole reduction shows at the lower edge: at design height the
    // content gives up exactly the banner's height. With a centred pivot half of the strip would
    // open above the content instead.
    content->transform().SetLocalScale((Engine::Scene::kDesignHeight - UI::Ads::AdTemplates::kBannerHeight) / Engine::Scene::kDesignHeight);
    ResultTemplates::Banner(content, "Level Complete!", {0, -220});
    viewParts.textTitleLevel = ResultTemplates::LevelChip(content, {0, -345});
    // What the level gave, under its title; it fades in after the title.
    auto* area = UiKit::Stretched("Area", content);
    viewParts.areaUIController = ResultTemplates::FadeElement(area);
    BuildReview(area, view, viewParts);
    BuildChapter(area, viewParts);
    viewParts.winningStreakText = ResultTemplates::StreakText(area, {0, -1305});
    viewParts.winningStreakProgress = ResultTemplates::StreakProgress(area, {0, -1445});

    // The buttons are drawn at the content's scale but outside it, above the content.
    auto* buttons = UiKit::Stretched("Buttons", root);
    // Copied from the content and not worked out again, so the same offset falls on the same place
    // in both layers. The content's pivot and scale must be set before this.
    buttons->transform().SetPivot(content->transform().pivot());
    buttons->transform().SetLocalScale(content->transform().localScale());
    // Both video buttons stand at -1598 and both plain ones at -1772, so this pair and the pair
    // after it would cover each other. Each button hands its own UIElementController to the parts,
    // so that they can be controlled separately.
    auto video1 = ResultTemplates::VideoButton(kLevelVideoName, buttons, {0, -1598}, {640, 150}, "button_cyan",
                                               "Watch", true);
    auto level = ResultTemplates::TextButton(kNextLevelName, buttons, {0, -1772}, {780, 180}, "button_green",
                                             "Play Level {index}");
    // As tall as the first video, clear of the streak's numbers above.
    auto video2 = ResultTemplates::VideoButton(kChapterVideoName, buttons, {0, -1598}, {700, 150}, "button_green",
                                               "Claim", true);
    auto take = ResultTemplates::TextButton(kTakeGiftName, buttons, {0, -1772}, {560, 140}, "button_blue", "Claim");
    // Enter and Space take the gift; the video beside it is an ad.
    take.button->GetComponent<Engine::Button>()->SetMainButton(true);
    viewParts.rewardUIController = video1.root->GetComponent<GameFramework::UI::UIElementController>();
    viewParts.levelUIController = level.root->GetComponent<GameFramework::UI::UIElementController>();
    viewParts.rewardUIController2 = video2.root->GetComponent<GameFramework::UI::UIElementController>();
    viewParts.noUIController = take.root->GetComponent<GameFramework::UI::UIElementController>();
    // The label's LocalizationText is kept and not its plain text, because "Play Level {index}"
    // still needs a value put in.
    viewParts.textLevel = level.label->gameObject()->GetComponent<GameFramework::Localization::LocalizationText>();
    // The chapter video triples the gift: "3×" on its badge and the whole amount beside the gem.
    auto* badge = UiKit::Object("Multiple", video2.button, {0, 1}, {110, 70}, {70, -6});
    UiKit::AtlasImage(badge, "card_blue");
    auto* multiple = UiKit::Label(UiKit::Stretched("Text", badge), "", LabelRole::ItemCount);
    // textReward belongs to the level video; textReward2 and textReward3 both belong to the
    // chapter video, as the badge's multiple and the amount.
    viewParts.textReward = video1.amount;
    viewParts.textReward2 = multiple;
    viewParts.textReward3 = video2.amount;
    viewParts.video1Button = video1.button;
    viewParts.levelButton = level.button;
    viewParts.video2Button = video2.button;
    viewParts.noButton = take.button;
    video1.button->GetComponent<Engine::Button>()->onClick.Add(view, &WinViewController::OnClickVideo1);
    level.button->GetComponent<Engine::Button>()->onClick.Add(view, &WinViewController::OnClickLevel);
    video2.button->GetComponent<Engine::Button>()->onClick.Add(view, &WinViewController::OnClickVideo2);
    take.button->GetComponent<Engine::Button>()->onClick.Add(view, &WinViewController::OnClickNo);
    AttachRewardVideoLook(video1.button);
    AttachRewardVideoLook(video2.button);

    // On the screen, not in the content: in the banner's strip below it.
    viewParts.nativeAdRect = ResultTemplates::NativeSlot(root);
    viewParts.isShowNative = true;

    // Made after the content and the buttons, so it covers them, and before the areas below, so
    // whatever is moved into those stays above it.
    auto* veil = UiKit::Stretched("AnimationAreaBackground", root);
    // A plain colour: drawn as one filled rectangle, where a stretched picture costs a scaled blit.
    auto* veilImage = veil->AddComponent<Engine::Image>();
    veilImage->SetColor(Palette::GiftVeil);
    viewParts.animationAreaBackground = ResultTemplates::FadeElement(veil);
    // The second area is made first: the streak moved into the first draws over the chapter's
    // buttons moved into the second.
    viewParts.interactableArea2 = UiKit::Stretched("InteractableArea2", root);
    viewParts.interactableArea1 = UiKit::Stretched("InteractableArea1", root);
    viewParts.animationArea2 = UiKit::Stretched("AnimationArea2", root);
    viewParts.giftBox = UiKit::Object("GiftBoxAnchor", root, {0.5f, 0.5f}, {10, 10}, WinViewController::kGiftBoxPlace);
    viewParts.giftGemTemplate = [](GameObject* p) { return ResultTemplates::GiftGem(p); };
    viewParts.winParticle = ResultTemplates::Celebration(root);

    // Over everything but the way home while the animations run: a tap skips them.
    auto* skip = UiKit::Stretched(kSkipAreaName, root);
    skip->AddComponent<Engine::Image>()->SetColor(Palette::Clear);
    skip->AddComponent<Engine::Button>()->onClick.Add(view, &WinViewController::SkipAnimations);
    // Starts switched off: while active, its clear Image catches the taps meant for the buttons
    // under it.
    skip->SetActive(false);
    viewParts.skipArea = skip;

    // Home, where the game screen has its pause button.
    auto* homeObject = UiKit::Object(kHomeName, root, {0, 1}, {112, 112}, {86, -80});
    UiKit::Button(homeObject, {.sprite = "icon_home"}).button->onClick.Add(view, &WinViewController::OnClickHome);
    viewParts.homeButton = homeObject;
    // Comes last because the parts are moved out: a field set on viewParts after this line would
    // not reach the view.
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Result
