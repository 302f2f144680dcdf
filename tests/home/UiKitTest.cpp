// The screen kit with the real content: the composite button and the popup frame. Set
// BRINDLE_SCREENSHOT_DIR to keep the picture of the popup frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameFramework/Runtime/Animation/ButtonAnimationController.h"
#include "GameFramework/Runtime/Animation/ButtonSoundController.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "GameSandbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"
#include "engine/testing/TextAudit.h"
#include "game/Tools/LabelStyle.h"
#include "game/Tools/Palette.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"

namespace HomeTest {
namespace {

using Brindle::Tools::LabelRole;
using Brindle::Tools::Palette;
using Brindle::Tools::PopupFrame;
using Brindle::Tools::UiKit;

// Runs the kit in a sandbox with a fixed date and time, so nothing depends on the real clock.
// BuildScreen lays a popup over a button and counts the clicks on each, and PixelAt reads a saved
// screenshot back so that tests can check colours.
class UiKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestSupport::GameSandbox::Enter("brindle-uikit", FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        Engine::Paths::SetResourcesDir(BRINDLE_TEST_RESOURCES);
        const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR");
        // With the variable unset or empty the picture stays in the sandbox directory.
        shots = out && *out ? std::filesystem::path(out) : root;
    }
    void TearDown() override { TestSupport::GameSandbox::Leave(root); }

    // A home-like screen with a button, and the popup over it.
    void BuildScreen(const PopupFrame::Options& options) {
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->transform().Stretch();
        UiKit::Picture(UiKit::Stretched("Background", canvas), "Brindle/Sprites/Backgrounds/Home");
        // The button's centre is 760 below the middle and its top edge 655 below, while a centred
        // card 1080 high ends at 540. A tap on it therefore tests the backdrop and not the card.
        auto below = UiKit::Button("Below", canvas, {0.5f, 0.5f}, {780, 210}, {0, -760},
                                   {.sprite = "button_green", .labelSize = {680, 130}, .label = "Below"});
        // The handlers capture the fixture, which outlives the driver because each test holds its
        // driver as a local variable.
        below.button->onClick.Add([this] { ++belowClicks; });
        frame = PopupFrame::Build("Popup", canvas, options);
        auto* line = UiKit::Object("Line", frame.body, {0.5f, 1}, {760, 200}, {0, -100});
        UiKit::Label(line, "Music and sounds, the language and reminders.", LabelRole::Body);
        // close is null when the options ask for no close button.
        if (frame.close) frame.close->onClick.Add([this] { ++closeClicks; });
    }

    // The colour at a canvas point of a screenshot, y from the top.
    static SDL_Color PixelAt(const std::string& path, int x, int y) {
        // Stays all zero when the file cannot be loaded or converted or the point lies outside it.
        // The brightness checks on the card then fail, so an unread picture does not pass.
        SDL_Color c{};
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return c;
        // RGBA32 fixes the byte order in memory on every platform, so the four bytes read below
        // are red, green, blue and alpha whatever format the file had.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) return c;
        if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
            // Rows can be padded, so the step down is the pitch in bytes, not the width times 4.
            // Point (540, 1100) lies 1100 pitches plus 2160 bytes in.
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            c = {p[0], p[1], p[2], p[3]};
        }
        SDL_FreeSurface(s);
        return c;
    }

    std::filesystem::path root;
    std::filesystem::path shots;
    // Empty until BuildScreen has run; its pointers refer to objects in the scene.
    PopupFrame frame;
    int belowClicks = 0;
    int closeClicks = 0;
};

TEST_F(UiKitTest, ButtonHasEveryPartAndOnlyTheFeedbackItAskedFor) {
    // The scene builder is empty because the test adds its objects itself, once the driver exists.
    Engine::TestDriver driver([] {});
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->transform().Stretch();
    // The same button is built with and without press feedback; everything except the two feedback
    // components must be alike.
    for (bool feedback : {true, false}) {
        auto parts = UiKit::Button(feedback ? "Loud" : "Quiet", canvas, {0.5f, 0.5f}, {300, 150}, {0, 0},
                                   {.sprite = "button_blue", .pressFeedback = feedback, .labelSize = {260, 100},
                                    .label = "Go"});
        SCOPED_TRACE(parts.object->Path());
        ASSERT_NE(parts.button, nullptr);
        EXPECT_TRUE(parts.image->raycastTarget());
        EXPECT_EQ(parts.image->type(), Engine::Image::Type::Sliced);
        EXPECT_NE(parts.object->GetComponent<GameFramework::UI::ButtonController>(), nullptr);
        // Comparing presence with the flag checks both directions: the component must exist when
        // asked for and must be absent otherwise.
        EXPECT_EQ(parts.object->GetComponent<GameFramework::Animation::ButtonAnimationController>() != nullptr, feedback);
        EXPECT_EQ(parts.object->GetComponent<GameFramework::Animation::ButtonSoundController>() != nullptr, feedback);
        ASSERT_NE(parts.label, nullptr);
        EXPECT_EQ(parts.label->gameObject()->name(), "Label");
        EXPECT_EQ(parts.label->text(), "Go");
        // The label stays out of hit-testing, so a touch on the words lands on the button's
        // picture.
        EXPECT_FALSE(parts.label->raycastTarget());
        // Both buttons sit at the same place, so the finished one is switched off before the next
        // is built.
        parts.object->SetActive(false);
    }
    // This overload dresses an object that is already placed. Without a label in the options, no
    // Label child is made.
    auto bare = UiKit::Button(UiKit::Object("Icon", canvas, {0.5f, 0.5f}, {100, 100}), {.sprite = "icon_close"});
    EXPECT_EQ(bare.label, nullptr);
    EXPECT_EQ(bare.object->Find("Label"), nullptr);
}

TEST_F(UiKitTest, PopupFrameHasItsPartsAndKeepsTouchesFromTheScreenBelow) {
    Engine::TestDriver driver([this] { BuildScreen({.title = "Settings"}); });
    driver.Frames(2);
    for (const char* path : {"Canvas/Popup/Backdrop", "Canvas/Popup/Shadow", "Canvas/Popup/Card",
                             "Canvas/Popup/Card/Title", "Canvas/Popup/Card/Rule", "Canvas/Popup/Card/Body",
                             "Canvas/Popup/Card/Close"}) {
        EXPECT_NE(driver.Find(path), nullptr) << path;
    }
    ASSERT_NE(frame.title, nullptr);
    EXPECT_EQ(frame.title->text(), "Settings");
    EXPECT_EQ(frame.title->fontSize(), Brindle::Tools::LabelStyle::For(LabelRole::Title).size);
    EXPECT_EQ(frame.title->color(), Palette::Ink);
    // BuildScreen was given no card size, so this is the default one.
    EXPECT_EQ(frame.card->transform().size(), (Engine::Vec2{920, 1080}));
    // The body is the card less its title band and the padding on every side.
    EXPECT_EQ(frame.body->transform().size(),
              (Engine::Vec2{920 - 2 * PopupFrame::kPadding, 1080 - PopupFrame::kTitleHeight - PopupFrame::kPadding}));

    // The backdrop keeps taps from the screen below.
    EXPECT_FALSE(driver.Tap("Canvas/Below"));
    // The counter shows that the button's handler did not run either, apart from what the tap
    // itself reported.
    EXPECT_EQ(belowClicks, 0);
    EXPECT_TRUE(driver.Tap("Canvas/Popup/Card/Close"));
    EXPECT_EQ(closeClicks, 1);

    const std::string shot = (shots / "popup-frame.png").string();
    ASSERT_TRUE(driver.Screenshot(shot));
    // The card is white; the background beside it is dimmed to a deep blue.
    const SDL_Color card = PixelAt(shot, 540, 1100);
    EXPECT_GT(card.r, 245);
    EXPECT_GT(card.b, 245);
    // A centred card 920 wide covers x 80 to 1000 and ends at y 1500, so (20, 1900) is outside it
    // both ways, while (540, 1100) above is well inside.
    const SDL_Color dimmed = PixelAt(shot, 20, 1900);
    EXPECT_LT(dimmed.r, 40);
    EXPECT_LT(dimmed.b, 90);
}

TEST_F(UiKitTest, PopupFrameWithoutCloseButton) {
    Engine::TestDriver driver([this] { BuildScreen({.cardSize = {800, 600}, .closeButton = false}); });
    driver.Frames(1);
    EXPECT_EQ(frame.close, nullptr);
    EXPECT_EQ(driver.Find("Canvas/Popup/Card/Close"), nullptr);
    // With no title given, the title label still exists and holds an empty text.
    EXPECT_EQ(frame.title->text(), "");
}

// A label on each button of the atlas, in the look every screen gives it, stands out from
// the drawn button at WCAG AA: the kit sets ink on the bright ones, white on the deep ones.
TEST_F(UiKitTest, ButtonLabelsStandOutFromEveryButtonPicture) {
    Engine::TestDriver driver([] {});
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->transform().Stretch();
    const char* sprites[] = {"button_green", "button_blue", "button_orange", "button_red", "button_grey",
                             "button_purple", "button_cyan", "option_normal", "option_valid", "option_invalid"};
    float y = 860;
    for (const char* sprite : sprites) {
        for (LabelRole role : {LabelRole::Button, LabelRole::ItemCount}) {
            UiKit::Button(std::string(sprite) + (role == LabelRole::Button ? "" : "-count"), canvas, {0.5f, 0.5f},
                          {480, 150}, {role == LabelRole::Button ? -260.0f : 260.0f, y},
                          {.sprite = sprite, .labelSize = {420, 100}, .label = "Play 12", .labelRole = role});
        }
        y -= 170;
    }
    driver.Frames(1);
    const auto texts = Engine::TextAudit::Shown();
    EXPECT_EQ(texts.size(), 2 * std::size(sprites));
    const auto faults = Engine::TextAudit::CheckContrast(driver.frontend(), texts, Palette::kMinTextContrast);
    for (const auto& fault : faults) ADD_FAILURE() << fault;
}

// The audit finds what a player cannot read: a text set too small, one spilling out of its
// place, two running into each other, pale grey on white; a text under a popup's backdrop
// is not on show.
TEST_F(UiKitTest, TextAuditFindsUnreadableTexts) {
    Engine::TestDriver driver([] {});
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->transform().Stretch();
    UiKit::AtlasImage(UiKit::Stretched("White", canvas), "white");
    Brindle::Tools::LabelStyle plain = Brindle::Tools::LabelStyle::For(LabelRole::Body);
    plain.minSize = 0;
    auto label = [&](const char* name, Engine::Vec2 position, Engine::Vec2 size, const char* text) {
        return UiKit::Label(UiKit::Object(name, canvas, {0.5f, 0.5f}, size, position), text, plain);
    };
    label("Fine", {0, 700}, {800, 80}, "Music");
    label("Small", {0, 500}, {800, 80}, "Sound")->SetFontSize(20);
    label("Spill", {0, 300}, {120, 80}, "Notifications")->SetWrap(false);
    label("Left", {-60, 100}, {400, 80}, "Countdown");
    label("Right", {60, 100}, {400, 80}, "Countdown");
    label("Pale", {0, -100}, {800, 80}, "Version")->SetColor(Engine::Color::Rgba8(0xB0, 0xB8, 0xC8));
    // Its lower half under a blue strip drawn later (a banner over a list): only the upper
    // half is seen, on white.
    label("Under", {0, -300}, {800, 80}, "Chapter");
    auto* strip = UiKit::Object("Strip", canvas, {0.5f, 0.5f}, {1080, 60}, {0, -330});
    UiKit::AtlasImage(strip, "white", Palette::AccentBlue);
    auto* popup = UiKit::Object("Popup", canvas, {0.5f, 0.5f}, {1080, 500}, {0, -600});
    label("Below", {0, -600}, {800, 80}, "Hidden");
    UiKit::AtlasImage(popup, "white", Palette::Backdrop);
    popup->SetAsLastSibling();
    driver.Frames(1);

    const auto texts = Engine::TextAudit::Shown();
    std::vector<std::string> shown;
    for (const auto& t : texts) shown.push_back(t.text->gameObject()->name());
    EXPECT_EQ(shown, (std::vector<std::string>{"Fine", "Small", "Spill", "Left", "Right", "Pale", "Under"}));
    const Engine::Rect under = texts.back().ink;
    EXPECT_GE(under.yMin(), Engine::Scene::kDesignHeight / 2 - 300 + 1) << "the letters end at the strip's top";

    const auto layout = Engine::TextAudit::CheckLayout(texts, Brindle::Tools::LabelStyle::kMinReadableSize);
    ASSERT_EQ(layout.size(), 3u) << ::testing::PrintToString(layout);
    EXPECT_NE(layout[0].find("'Sound' (Canvas/Small) is set at 20 px, below 32"), std::string::npos) << layout[0];
    EXPECT_NE(layout[1].find("'Notifications' (Canvas/Spill) does not fit"), std::string::npos) << layout[1];
    EXPECT_NE(layout[2].find("(Canvas/Left) runs into 'Countdown' (Canvas/Right)"), std::string::npos) << layout[2];

    const auto contrast = Engine::TextAudit::CheckContrast(driver.frontend(), texts, Palette::kMinTextContrast);
    ASSERT_EQ(contrast.size(), 1u) << ::testing::PrintToString(contrast);
    EXPECT_NE(contrast[0].find("'Version' (Canvas/Pale)"), std::string::npos) << contrast[0];
    EXPECT_NEAR(Engine::TextAudit::ContrastRatio(Engine::Color::White(), Engine::Color::Black()), 21.0, 1e-9);
}

// A colour a text embeds reads back as the palette's colour, alpha included when it is not
// opaque (the box of a missing digit is drawn clear).
TEST(PaletteTest, MarkupReadsBackAsThePalettesColour) {
    struct Case {
        Engine::Color color;
        const char* markup;
    };
    const Case cases[] = {
        {Palette::Lemon, "#E6F944"},
        {Palette::Coral, "#E2684D"},
        {Palette::Clear, "#FFFFFF00"},
        {Palette::Backdrop, "#00000099"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Palette::Markup(c.color), c.markup);
        Engine::Color read;
        ASSERT_TRUE(Engine::Color::TryParseHex(Palette::Markup(c.color).c_str(), read)) << c.markup;
        EXPECT_EQ(read, c.color) << c.markup;
    }
    EXPECT_EQ(Palette::Colored("3", Palette::Lemon), "<color=#E6F944>3</color>");
}

}  // namespace
}  // namespace HomeTest
