/*
 * Builds the object trees of the house ads and of the native ad layouts out of UiKit pieces, and
 * wires them to the component that runs them. A full-screen ad is laid out for its kind, its parts
 * are handed to a HouseAdCard, and Begin starts it once everything is in place. The banner has no
 * such component: its button logs the tap and opens the creative's action itself. The two native
 * layouts start with empty texts and give their parts to a NativeAdArea. UiKit makes every green
 * button the screen's main button, so each builder here takes that role away again.
 */
#include "game/UI/Ads/AdTemplates.h"

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/ProgressBar.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/SystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Tools/LabelStyle.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Ads/HouseAdCard.h"
#include "game/UI/Ads/NativeAdArea.h"
#include "game/UI/Loading/ProgressBarFill.h"

namespace Brindle::UI::Ads {

namespace {

using Engine::AdKind;
using Engine::GameObject;
using Engine::Vec2;
using Tools::LabelRole;
using Tools::LabelStyle;
using Tools::Palette;
using Tools::UiKit;

// The small "Ad" chip that every house ad carries, so nobody takes it for the game.
GameObject* AdChip(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size = {170, 64}) {
    auto* chip = UiKit::Object("AdChip", parent, anchor, size, position);
    // card_white is not on UiKit's list of bright sprites, so the label keeps whatever colour its
    // role gives it. A white role would stay white on this lemon chip.
    UiKit::AtlasImage(chip, "card_white", Palette::Lemon);
    // The word shrinks to the chip in every language ("Annonce", "Anzeige" …), down to the
    // smallest readable size.
    auto* label = UiKit::Object("Label", chip, {0.5f, 0.5f}, {size.x - 16, size.y - 4});
    UiKit::LocalizedLabel(label, "Ad", LabelRole::AdChip);
    return chip;
}

void Icon(GameObject* parent, const std::string& sprite, Vec2 anchor, Vec2 size, Vec2 position) {
    // An ad without an icon gets no object at all; the frame or halo that the caller drew behind
    // it stays.
    if (sprite.empty()) return;
    auto* icon = UiKit::Object("Icon", parent, anchor, size, position);
    UiKit::AtlasImage(icon, sprite)->SetPreserveAspect(true);
}

// The progress bar of a rewarded ad, as the loading screen draws its bar.
GameFramework::UI::ProgressBar* RewardBar(GameObject* parent, Vec2 position) {
    return View::ProgressBarFill::BuildBar(parent, {0.5f, 0.5f}, {860, 64}, position, "bar_fill_orange");
}

}  // namespace

std::string AdTemplates::RootName(AdKind kind) { return std::string(Engine::ToString(kind)) + "Ad"; }

void AdTemplates::SetAdText(Engine::Text* text, const std::string& value) {
    if (!text) return;
    std::string unused;
    auto* localization = SystemManager::Localization();
    // A creative's text may be a localization key or plain words. The lookup only tells which: its
    // result is thrown away, and the component below fetches the words itself, so that they also
    // follow a later change of language. An empty value, a missing localization system or an
    // unknown key all lead to the plain SetText at the end.
    if (!value.empty() && localization && localization->TryGetText(value, unused)) {
        auto* key = text->gameObject()->GetComponent<GameFramework::Localization::LocalizationText>();
        // A component that is already there is reused, so a second call with another key does not
        // leave two of them writing to one text.
        if (!key) key = text->gameObject()->AddComponent<GameFramework::Localization::LocalizationText>();
        key->SetKey(value);
        key->UpdateText();
        return;
    }
    text->SetText(value);
}

HouseAdCard* AdTemplates::BuildFullScreen(GameObject* parent, const Engine::IAdPresenter::Request& request,
                                          Engine::IAdPresenter::Callbacks callbacks) {
    const AdKind kind = request.kind;
    // The kind is a single value, so `rewarded` and `appOpen` are never both true. The layout
    // relies on this: the reward area and the Continue button take up the same strip at the bottom
    // of the screen.
    const bool rewarded = kind == AdKind::RewardedVideo || kind == AdKind::RewardedInterstitial;
    const bool appOpen = kind == AdKind::AppOpen;
    const auto& creative = request.creative;

    auto* root = UiKit::Stretched(RootName(kind), parent);
    // Placed after its siblings so that it lies over the screen that is already there. Anything
    // added to the same parent later would come after the ad.
    root->SetAsLastSibling();
    // The whole screen is the ad's: nothing beneath it takes a touch.
    auto* background = UiKit::Stretched("Background", root);
    UiKit::Picture(background, "Brindle/Sprites/Backgrounds/Home")->SetRaycastTarget(true);
    auto* card = root->AddComponent<HouseAdCard>();

    AdChip(root, {0, 1}, {140, -96});
    auto close = UiKit::Button("Close", root, {1, 1}, {120, 120}, {-100, -96}, {.sprite = "icon_close"});
    close.button->onClick.Add(card, &HouseAdCard::Close);
    // The card gets the whole button object, not just the Button, so it can deal with the picture
    // and the touches together.
    card->SetCloseButton(close.object);
    // A rewarded ad gets no countdown here; its progress bar, built further down, shows the time
    // instead. The countdown shares the close button's anchor and centre, and at 104 units it fits
    // inside the button's 120.
    if (!rewarded && request.closeDelay > 0) {
        // The seconds until the close button comes, in its place.
        auto* countdown = UiKit::Object("CloseCountdown", root, {1, 1}, {104, 104}, {-100, -96});
        UiKit::AtlasImage(countdown, "button_round_blue");
        auto* number = UiKit::Object("Number", countdown, {0.5f, 0.5f}, {90, 80});
        // The number's parent carries button_round_blue, which does not count as bright, so a
        // white number stays white.
        card->SetCloseCountdown(countdown, UiKit::Label(number, "", LabelRole::Counter));
    }

    if (appOpen) {
        auto* welcome = UiKit::Object("Welcome", root, {0.5f, 1}, {900, 120}, {0, -270});
        UiKit::LocalizedLabel(welcome, "Welcome back!", LabelRole::Caption);
    }

    // The ad itself: a white card with its icon, headline, body and call to action.
    const Vec2 cardSize{920, 1100};
    // For an app-open ad the card sits 40 units lower, which makes room for the welcome line above
    // it.
    const Vec2 cardPosition{0, appOpen ? 20.0f : 60.0f};
    // Same picture and size as the card but 16 units lower and created first, so that only a strip
    // below the card shows.
    auto* shadow = UiKit::Object("Shadow", root, {0.5f, 0.5f}, cardSize, cardPosition + Vec2{0, -16});
    UiKit::AtlasImage(shadow, "card_white", Palette::CardShadow);
    auto* body = UiKit::Object("Card", root, {0.5f, 0.5f}, cardSize, cardPosition);
    UiKit::AtlasImage(body, "card_white", Palette::CardWhite);
    // Measured down from the card's top edge, the halo covers 40 to 440, the icon inside it 95 to
    // 385, the headline 445 to 615 and the body 610 to 800. Headline and body already touch, so
    // neither can grow without moving the other.
    auto* halo = UiKit::Object("Halo", body, {0.5f, 1}, {400, 400}, {0, -240});
    UiKit::AtlasImage(halo, "card_white", Palette::CardTint);
    Icon(body, creative.icon, {0.5f, 1}, {290, 290}, {0, -240});
    auto* headline = UiKit::Object("Headline", body, {0.5f, 1}, {820, 170}, {0, -530});
    // The label is made empty first because SetAdText needs a finished text widget to write to or
    // to attach a localization component to.
    SetAdText(UiKit::Label(headline, "", LabelRole::Title), creative.headline);
    auto* text = UiKit::Object("Body", body, {0.5f, 1}, {800, 190}, {0, -705});
    SetAdText(UiKit::Label(text, "", LabelRole::AdBody), creative.body);
    // A rewarded ad has no call to action on its card. For the other kinds the button covers 105
    // to 265 units above the card's bottom edge, clear of the advertiser line at 30 to 90.
    if (!rewarded) {
        // The label size alone makes UiKit build an empty label, so `action.label` exists for
        // SetAdText. Without the size it would be null and the call to action would silently not
        // appear.
        auto action = UiKit::Button("Action", body, {0.5f, 0}, {640, 160}, {0, 185},
                                    {.sprite = "button_green", .labelSize = {560, 120}});
        SetAdText(action.label, creative.callToAction);
        action.button->SetMainButton(false);  // an ad is never pressed from the keyboard
        action.button->onClick.Add(card, &HouseAdCard::OnClickAction);
    }
    // Written as it stands and not looked up as a key, unlike the headline, the body and the call
    // to action.
    if (!creative.advertiser.empty()) {
        auto* advertiser = UiKit::Object("Advertiser", body, {0.5f, 0}, {800, 60}, {0, 60});
        UiKit::Label(advertiser, creative.advertiser, LabelRole::AdAdvertiser);
    }

    if (rewarded) {
        auto* reward = UiKit::Object("Reward", root, {0.5f, 0}, {1000, 220}, {0, 250});
        auto* caption = UiKit::Object("Caption", reward, {0.5f, 1}, {940, 90}, {0, -45});
        card->SetRewardCaption(UiKit::LocalizedLabel(caption, "Watch to the end for your reward", LabelRole::Caption));
        // The bar lies 40 units below the middle of the 220 high reward area. It therefore spans
        // 118 to 182 from the area's top and keeps clear of the caption, which takes the first 90.
        card->SetProgressBar(RewardBar(reward, {0, -40}));
    }
    if (appOpen) {
        auto go = UiKit::Button("Continue", root, {0.5f, 0}, {760, 170}, {0, 230},
                                {.sprite = "button_blue", .labelSize = {680, 120}, .labelKey = "Continue to the game"});
        // Continue does the same as the close button: both end in HouseAdCard::Close.
        go.button->onClick.Add(card, &HouseAdCard::Close);
    }

    // Begin comes last because the card must already have its close button, countdown, caption and
    // progress bar when it starts. The callbacks are moved into it and must not be used here
    // afterwards.
    card->Begin(request, std::move(callbacks));
    return card;
}

GameObject* AdTemplates::BuildBanner(GameObject* parent, const Engine::AdCreative& creative) {
    auto* root = Engine::GameObject::Create(kBannerName, parent);
    // Anchored to both bottom corners, so the width follows the parent. The size delta of 0 adds
    // nothing to that width, while the height is exactly kBannerHeight; the pivot at the bottom
    // makes the strip grow upwards from the edge.
    root->transform().SetAnchors({0, 0}, {1, 0});
    root->transform().SetPivot({0.5f, 0});
    root->transform().SetSizeDelta({0, kBannerHeight});
    root->transform().SetAnchoredPosition({0, 0});
    // Its own touches only: the strip takes them, the screen above it keeps the rest.
    UiKit::AtlasImage(root, "white", Palette::CardWhite)->SetRaycastTarget(true);
    auto* rule = Engine::GameObject::Create("Rule", root);
    rule->transform().SetAnchors({0, 1}, {1, 1});
    rule->transform().SetSizeDelta({0, 6});
    rule->transform().SetAnchoredPosition({0, -3});
    UiKit::AtlasImage(rule, "white", Palette::AccentBlue);

    auto* iconFrame = UiKit::Object("IconFrame", root, {0, 0.5f}, {116, 116}, {90, -2});
    UiKit::AtlasImage(iconFrame, "card_white", Palette::CardTint);
    Icon(iconFrame, creative.icon, {0.5f, 0.5f}, {92, 92}, {});
    AdChip(root, {0, 1}, {95, -30}, {170, 56});

    // The pivot on the left edge makes 170 the start of the text, which runs to 730. The icon
    // frame ends at 148, and on a canvas 1080 wide the button begins at 785, so a longer headline
    // has to shrink or wrap rather than spread.
    auto* headline = UiKit::Object("Headline", root, {0, 0.5f}, {560, 110}, {170, -2}, {0, 0.5f});
    auto headlineStyle = LabelStyle::For(LabelRole::Body);
    // Only this local copy of the role's style is changed; `auto` drops the reference, so other
    // Body labels keep their alignment.
    headlineStyle.alignment = Engine::TextAlignment::MiddleLeft;
    SetAdText(UiKit::Label(headline, "", headlineStyle), creative.headline);

    auto action = UiKit::Button("Action", root, {1, 0.5f}, {270, 104}, {-160, -2},
                                {.sprite = "button_green",
                                 .labelSize = {230, 76},
                                 .labelRole = LabelRole::SmallButton});
    action.button->SetMainButton(false);  // an ad is never pressed from the keyboard
    SetAdText(action.label, creative.callToAction);
    // The creative is captured by value because the tap can come long after the caller's object is
    // gone.
    action.button->onClick.Add([creative] {
        Engine::Log::Info("Ads: banner tapped: " + creative.id);
        Engine::Ads::OpenAction(creative);
    }, root);
    return root;
}

NativeAdArea* AdTemplates::BuildNativeAdArea(GameObject* parent, Vec2 position) {
    const Vec2 size{920, 650};
    auto* root = UiKit::Object("NativeAd", parent, {0.5f, 0.5f}, size, position);
    auto* shadow = UiKit::Object("Shadow", root, {0.5f, 0.5f}, size, {0, -12});
    UiKit::AtlasImage(shadow, "card_white", Palette::SoftOutline);
    auto* rootRect = UiKit::Stretched("Root", root);
    // Tinted, so that it stands apart from the white card of the screen that carries it.
    UiKit::AtlasImage(rootRect, "card_white", Palette::CardTint)->SetRaycastTarget(true);

    AdChip(rootRect, {0, 1}, {110, -64}, {150, 56});
    // Shifted 90 units to the right of the middle so that it starts at 230, past the chip that
    // ends at 185.
    auto* headline = UiKit::Object("Headline", rootRect, {0.5f, 1}, {640, 90}, {90, -70});
    auto* headlineText = UiKit::Label(headline, "", LabelRole::AdHeadline);
    // Taps need something to land on: a clear picture under each text rectangle.
    UiKit::AtlasImage(headline, "white", Palette::Clear);

    auto* iconRect = UiKit::Object("IconRect", rootRect, {0, 1}, {150, 150}, {40, -140}, {0, 1});
    UiKit::AtlasImage(iconRect, "card_white", Palette::CardWhite);
    auto* icon = UiKit::Object("Icon", iconRect, {0.5f, 0.5f}, {120, 120});
    auto* iconImage = UiKit::AtlasImage(icon, "gem_big");
    iconImage->SetPreserveAspect(true);

    // Room for every line at the smallest readable size, two of them for the body.
    auto* details = UiKit::Object("Details", rootRect, {0, 1}, {660, 180}, {220, -136}, {0, 1});
    // The three lines need 44 + 42 + 84 units and two gaps of 4, which makes 178 of these 180. A
    // taller line or another one needs a taller area, and the media box begins only 16 units below
    // it.
    details->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(180);
    auto* layout = details->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetChildControlWidth(true);
    // The group sets the width of the lines but leaves their height alone, so the heights passed
    // to `line` below are the ones that count.
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(4);
    layout->SetChildAlignment(Engine::TextAnchor::UpperLeft);
    auto line = [&](const char* name, float height, LabelRole role) {
        auto* o = UiKit::Object(name, details, {0, 1}, {660, height});
        return UiKit::Label(o, "", role);
    };
    auto* adName = line("Advertiser", 44, LabelRole::AdLine);
    auto* sponsored = line("Sponsored", 42, LabelRole::AdSponsored);
    auto* bodyText = line("Body", 84, LabelRole::AdDetail);

    // Covers 332 to 472 units from the top, between the details, which end at 316, and the button,
    // which begins at 505.
    auto* media = UiKit::Object("Media", rootRect, {0.5f, 1}, {840, 140}, {0, -402});
    UiKit::AtlasImage(media, "card_white", Palette::CardWhite)->SetRaycastTarget(true);
    auto* logo = UiKit::Object("Logo", media, {0.5f, 0.5f}, {300, 140});
    UiKit::AtlasImage(logo, "logo")->SetPreserveAspect(true);

    auto button = UiKit::Button("Action", rootRect, {0.5f, 0}, {560, 120}, {0, 85},
                                {.sprite = "button_green", .pressFeedback = false, .labelSize = {500, 90}});
    button.button->SetMainButton(false);  // an ad is never pressed from the keyboard

    // Added only after the tree is complete. It sits on the outer object, while the root rectangle
    // it is given is the child inside, without the shadow.
    auto* area = root->AddComponent<NativeAdArea>();
    area->SetTextHeadline(headlineText);
    area->SetTextAdName(adName);
    area->SetTextSponsored(sponsored);
    area->SetTextBody(bodyText);
    area->SetTextButton(button.label);
    area->SetRootRect(rootRect);
    area->SetHeadLineRect(headline);
    area->SetMediaRect(media);
    area->SetIcon(iconImage);
    area->SetIconRect(iconRect);
    area->SetDetailsArea(details);
    area->SetButtonRect(button.object);
    return area;
}

NativeAdArea* AdTemplates::BuildNativeAdStrip(GameObject* parent, Vec2 position) {
    const Vec2 size{kNativeStripWidth, kNativeStripHeight};
    auto* root = UiKit::Object("NativeAd", parent, {0.5f, 0.5f}, size, position);
    auto* shadow = UiKit::Object("Shadow", root, {0.5f, 0.5f}, size, {0, -8});
    UiKit::AtlasImage(shadow, "card_white", Palette::SoftOutline);
    auto* rootRect = UiKit::Stretched("Root", root);
    UiKit::AtlasImage(rootRect, "card_white", Palette::CardTint)->SetRaycastTarget(true);

    auto* iconRect = UiKit::Object("IconRect", rootRect, {0, 0.5f}, {140, 140}, {16, 0}, {0, 0.5f});
    UiKit::AtlasImage(iconRect, "card_white", Palette::CardWhite);
    auto* icon = UiKit::Object("Icon", iconRect, {0.5f, 0.5f}, {112, 112});
    auto* iconImage = UiKit::AtlasImage(icon, "gem_big");
    iconImage->SetPreserveAspect(true);

    // One column of headline and details beside the icon; without an icon it moves left
    // into the icon's place.
    const float columnWidth = 430;
    // The column starts 20 units after the icon frame, which covers 16 to 156. Its two lines and
    // the gap come to 84 + 2 + 44 = 130 of the 156 units, and the group centres them vertically.
    auto* details = UiKit::Object("Details", rootRect, {0, 0.5f}, {columnWidth, 156}, {176, 0}, {0, 0.5f});
    auto* layout = details->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(2);
    layout->SetChildAlignment(Engine::TextAnchor::MiddleLeft);
    // Each line shrinks down to its smallest size before it would run over its place: a long
    // headline takes two lines, a long body three.
    auto line = [&](const char* name, float height, LabelRole role) {
        auto* o = UiKit::Object(name, details, {0, 1}, {columnWidth, height});
        return UiKit::Label(o, "", role);
    };
    // The strip is the small layout of a native ad: a headline of up to two lines and the
    // advertiser, no sponsored line (the "Ad" chip says it) and no body, which would not
    // fit at the smallest readable size in every language.
    auto* headlineText = line("Headline", 84, LabelRole::StripHeadline);
    auto* headline = headlineText->gameObject();
    UiKit::AtlasImage(headline, "white", Palette::Clear);
    auto* adName = line("Advertiser", 44, LabelRole::StripLine);

    // Set 16 units below the middle, which leaves the top right corner to the chip.
    auto button = UiKit::Button("Action", rootRect, {1, 0.5f}, {250, 100}, {-145, -16},
                                {.sprite = "button_green",
                                 .pressFeedback = false,
                                 .labelSize = {232, 80},
                                 .labelRole = LabelRole::StripAction});
    AdChip(rootRect, {1, 1}, {-86, -26}, {150, 44});

    auto* area = root->AddComponent<NativeAdArea>();
    // Sponsored line, body and media are not set, since the strip has none. Code in NativeAdArea
    // that uses them has to allow for that.
    area->SetTextHeadline(headlineText);
    area->SetTextAdName(adName);
    area->SetTextButton(button.label);
    area->SetRootRect(rootRect);
    area->SetHeadLineRect(headline);
    area->SetIcon(iconImage);
    area->SetIconRect(iconRect);
    area->SetDetailsArea(details);
    // Moves the column's left edge from 176 to 20, about where the icon frame begins. It has to
    // change together with the icon's size or the column's position.
    area->SetNoIconShift({-156, 0});
    area->SetButtonRect(button.object);
    return area;
}

}  // namespace Brindle::UI::Ads
