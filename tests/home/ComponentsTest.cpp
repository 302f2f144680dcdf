// The localization components, the toast, the update document and the connectivity probe,
// each on a bare scene.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "GameFramework/Runtime/Localization/LocalizationImage.h"
#include "GameFramework/Runtime/Localization/LocalizationSystem.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/Localization/TextFormat.h"
#include "LoopbackServer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "game/Strategy/Update/UpdateConfig.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"
#include "game/Tools/WebConnectionChecker.h"
#include "game/UI/Toast/Toast.h"
#include "tests/support/EngineReset.h"

namespace HomeTest {
namespace {

using GameFramework::Localization::Language;
using GameFramework::Localization::LanguageInfo;
using GameFramework::Localization::LocalizationData;
using GameFramework::Localization::LocalizationImage;
using GameFramework::Localization::LocalizationSystem;
using GameFramework::Localization::LocalizationText;
using GameFramework::Localization::TextFormat;
using TestSupport::LoopbackServer;

// Gives each test an empty engine scene and a localization system with English as the current
// language, without starting the game. The two tables differ on purpose in wording, picture sizes
// and keys, so a change of language is visible in each of them.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        localization = std::make_unique<LocalizationSystem>(
            Language::English, std::vector<LanguageInfo>{LanguageInfo(Language::English, "English", "English", "en"),
                                                         LanguageInfo(Language::German, "German", "Deutsch", "de")});
        // The first text of a pair is the key and is matched literally, "{index}" included. Only
        // the placeholders of the second text are filled in.
        LocalizationData english({{"Level {index}", "Level {0}"}, {"Hello", "Hello"}, {"Braces", "Keep {0} {{x}}"}});
        // Two pictures share a name but not a size, so the size shown tells which one a lookup
        // returns.
        english.SetSprites({Picture("title", 64, 32), Picture("title", 10, 10)});
        localization->UpdateLocalizationData(Language::English, std::move(english));
        // "Braces" is missing here so that a switch to German makes a working key fail. The
        // umlauts and the ß exercise the change of case beyond ASCII.
        LocalizationData german({{"Level {index}", "Stufe {0}"}, {"Hello", "Grüß Gott, Ärger"}});
        german.SetSprites({Picture("title", 80, 20)});
        localization->UpdateLocalizationData(Language::German, std::move(german));
    }
    void TearDown() override {
        // The scene goes first: its components follow the localization system's language, so the
        // system has to outlive them.
        TestSupport::ResetEngine();
        localization.reset();
    }
    static Engine::SpritePtr Picture(const std::string& name, int w, int h) {
        auto image = std::make_shared<Engine::ImageData>();
        image->w = w;
        image->h = h;
        // Four bytes per pixel, all 255, give opaque white; a 64 × 32 picture takes 8192 bytes.
        image->rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
        return Engine::Sprite::FromImage(image, name);
    }
    static LocalizationText* MakeText(const std::string& shown = "before") {
        auto* o = Engine::GameObject::Create("Label");
        // The Text comes before the LocalizationText, which writes into the Text on the same
        // object. The scene owns both, so the returned pointer is valid until the engine is reset.
        o->AddComponent<Engine::Text>()->SetText(shown);
        return o->AddComponent<LocalizationText>();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Application::Frame();
    }
    std::unique_ptr<LocalizationSystem> localization;
};

struct TextCase {
    const char* key;
    std::vector<std::string> values;
    LocalizationText::TextType type;
    const char* shown;
};

TEST_F(SceneTest, TextShowsTheEntryFormattedAndCased) {
    const TextCase cases[] = {
        {"Level {index}", {"3"}, LocalizationText::TextType::Normal, "Level 3"},
        {"Level {index}", {"3"}, LocalizationText::TextType::ToUpper, "LEVEL 3"},
        {"Level {index}", {"3"}, LocalizationText::TextType::ToLower, "level 3"},
        // No insert values: the entry as it is, braces included.
        {"Level {index}", {}, LocalizationText::TextType::Normal, "Level {0}"},
        // Doubled braces print single ones; a placeholder without a value stays.
        {"Braces", {"a"}, LocalizationText::TextType::Normal, "Keep a {x}"},
    };
    for (const auto& c : cases) {
        auto* text = MakeText();
        text->SetTextType(c.type);
        text->SetInsertValues(c.values);
        // The key comes last, so the lookup it starts already has the letter case and the values.
        // For "Braces", {0} becomes "a" and {{x}} becomes {x}.
        text->SetKey(c.key);
        EXPECT_EQ(text->Text()->text(), c.shown) << c.key;
    }
}

TEST_F(SceneTest, AMissingKeyIsLoggedAndTheWidgetKeepsItsText) {
    Engine::LogCapture log;
    auto* text = MakeText("as it was");
    text->SetKey("Not in the table");
    EXPECT_TRUE(log.Contains("Localization text missing."));
    EXPECT_EQ(text->Text()->text(), "as it was");

    // The same in a language that has the table but lacks the key.
    auto* hello = MakeText();
    // English has this key, so nothing is logged here and the count stays at 1. The switch to
    // German makes both texts look again, which adds two.
    hello->SetKey("Braces");
    localization->SetCurrentLanguage(Language::German);
    // Both texts look again; neither key is in the German table.
    EXPECT_EQ(log.Count("Localization text missing."), 3);
    // Doubled braces remain because no insert values were given, so the entry was never formatted.
    // The failed German lookup leaves this English text in place.
    EXPECT_EQ(hello->Text()->text(), "Keep {0} {{x}}");
}

TEST_F(SceneTest, TextFollowsTheLanguageWhileEnabledAndCatchesUpWhenEnabledAgain) {
    auto* level = MakeText();
    level->SetInsertValues({"2"});
    level->SetKey("Level {index}");
    auto* hello = MakeText();
    hello->SetTextType(LocalizationText::TextType::ToUpper);
    hello->SetKey("Hello");
    // An inactive object does not react to the language change, so its text stays English until it
    // is activated and looks the key up again.
    hello->gameObject()->SetActive(false);

    localization->SetCurrentLanguage(Language::German);
    EXPECT_EQ(level->Text()->text(), "Stufe 2");
    EXPECT_EQ(hello->Text()->text(), "HELLO");  // disabled during the change
    hello->gameObject()->SetActive(true);
    // ü and Ä follow the capital form, but ß stays as it is and is not turned into SS.
    EXPECT_EQ(hello->Text()->text(), "GRÜß GOTT, ÄRGER");
}

// The kit's localized texts: a label, a button's label and a popup's title each show the
// entry in the look of their role and follow the language.
TEST_F(SceneTest, TheKitsLocalizedTextsShowTheirEntryInTheirRolesLook) {
    using Brindle::Tools::LabelRole;
    using Brindle::Tools::LabelStyle;
    using Brindle::Tools::UiKit;
    struct Case {
        const char* name;
        Engine::Text* text;
        LabelRole role;
    };
    auto* canvas = Engine::GameObject::Create("Canvas");
    auto* label = UiKit::LocalizedLabel(UiKit::Object("Label", canvas, {0.5f, 0.5f}, {600, 100}), "Hello",
                                        LabelRole::Hint);
    auto button = UiKit::Button("Button", canvas, {0.5f, 0.5f}, {600, 160}, {},
                                {.sprite = "button_blue", .labelSize = {500, 100}, .labelKey = "Hello"});
    auto frame = Brindle::Tools::PopupFrame::Build("Popup", canvas, {.titleKey = "Hello"});
    ASSERT_NE(button.localized, nullptr);
    // The localizing component and the label share one Text, so the cases below can check the
    // button through its label.
    EXPECT_EQ(button.localized->Text(), button.label);
    const Case cases[] = {
        {"label", label->Text(), LabelRole::Hint},
        {"button", button.label, LabelRole::Button},
        {"title", frame.title, LabelRole::Title},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text->text(), "Hello") << c.name;
        // The size is compared with the style of the role and not with a number, so restyling a
        // role does not break the test.
        EXPECT_EQ(c.text->fontSize(), LabelStyle::For(c.role).size) << c.name;
    }
    // No frame runs between the change and the checks: all three texts must be updated by the time
    // the call returns.
    localization->SetCurrentLanguage(Language::German);
    for (const auto& c : cases) EXPECT_EQ(c.text->text(), "Grüß Gott, Ärger") << c.name;
}

TEST_F(SceneTest, SetKeyRefreshesOnlyOnAChangeAndInsertValuesAlways) {
    auto* text = MakeText();
    text->SetKey("Hello");
    // Overwriting the widget directly makes a refresh visible, since a refresh would bring "Hello"
    // back. Setting the same key does not refresh; setting insert values does, even when they are
    // empty as before.
    text->Text()->SetText("changed elsewhere");
    text->SetKey("Hello");
    EXPECT_EQ(text->Text()->text(), "changed elsewhere");
    text->SetInsertValues({});
    EXPECT_EQ(text->Text()->text(), "Hello");
}

TEST_F(SceneTest, ImageShowsThePictureAtItsSizeAndKeepsItWhenMissing) {
    auto* o = Engine::GameObject::Create("Title");
    auto* image = o->AddComponent<Engine::Image>();
    // The picture has to be there before the LocalizationImage is added, because the component
    // takes its key from the picture's name. At 1 × 1 it cannot be mistaken for one from the
    // tables.
    image->SetSprite(Picture("title", 1, 1));
    auto* localized = o->AddComponent<LocalizationImage>();
    // The key comes from the picture shown; the first of two same-named pictures wins.
    EXPECT_EQ(localized->Key(), "title");
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->w, 64);
    // The object takes on the picture's size as well, so its layout changes with the language: 64
    // wide in English, 80 in German.
    EXPECT_EQ(o->transform().size().x, 64);

    localization->SetCurrentLanguage(Language::German);
    EXPECT_EQ(o->transform().size().x, 80);

    Engine::LogCapture log;
    // Keeps the picture itself for comparison, so that a replacement of equal size would also be
    // noticed.
    auto before = image->sprite();
    localized->SetKey("flag");
    EXPECT_TRUE(log.Contains("Localization image missing."));
    EXPECT_EQ(image->sprite(), before);
}

TEST(TextFormat, CasesTheLettersOfTheFiveLanguagesAndLeavesTagsAlone) {
    EXPECT_EQ(TextFormat::ToUpper("élève çà ñ õ ß œ"), "ÉLÈVE ÇÀ Ñ Õ ß Œ");
    // × lies among the accented capitals in Unicode, between Ö and Ø, and shifting it by 32 like
    // its neighbours would give ÷. Œ sits outside that range and needs its own rule.
    EXPECT_EQ(TextFormat::ToLower("ÉLÈVE ÇÀ Ñ Õ Œ × 3"), "élève çà ñ õ œ × 3");
    // With true as the second argument, text inside angle brackets is copied as it is, so the tag
    // name and its colour value keep their case.
    EXPECT_EQ(TextFormat::ToUpper("<color=#ff00aa>go</color>", true), "<color=#ff00aa>GO</color>");
    // A broken byte passes through untouched.
    EXPECT_EQ(TextFormat::ToUpper(std::string("a\xff") + "b"), std::string("A\xff") + "B");
    // {1} gives b and {0} gives a. {0,3} gives a without padding, so the width is ignored. {x} is
    // not a number and the last brace is never closed, so both stay as written.
    EXPECT_EQ(TextFormat::Format("{1}-{0}-{0,3}-{x}-{", {"a", "b"}), "b-a-a-{x}-{");
}

TEST_F(SceneTest, ToastFadesInHoldsAndFadesOutAndASecondMessageOnlyReplacesTheText) {
    auto* root = Brindle::UI::Toast::Toast::BuildTemplate(nullptr);
    auto* toast = root->GetComponent<Brindle::UI::Toast::Toast>();
    auto* group = toast->CanvasGroup();
    // Before the first message the toast is invisible and lets touches through to whatever is
    // below it.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());

    toast->Show("Level {index}", {"4"});
    EXPECT_EQ(toast->Message()->Text()->text(), "Level 4");
    Frames(18);  // 0.3 s
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frames(60);  // 1.3 s: the second message arrives during the hold
    // Had this restarted the hold, the toast would still be visible 1.3 s later. Instead it
    // follows the first message's timing: 18 + 60 + 66 = 144 frames is 2.4 s, already fading, and
    // 12 more end it.
    toast->Show("Hello");
    EXPECT_EQ(toast->Message()->Text()->text(), "Hello");
    Frames(66);  // 2.4 s
    EXPECT_LT(group->alpha(), 1.0f);
    Frames(12);  // 2.6 s: gone, the hold was not restarted
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(toast->IsShowing());
}

struct DocumentCase {
    const char* text;
    bool valid;
};

TEST(UpdateConfig, ReadsTheDocumentAndRefusesOtherText) {
    // Members may be absent, but one of the wrong type refuses the whole document, and names are
    // case-sensitive. Entries 0 and 2 are read again by index below, so new cases belong at the
    // end.
    const DocumentCase cases[] = {
        {R"({"Update":{"Type":[{"RemindTimes":3,"Country":"de","RemindVersion":"17, 18"}],"NewAppID":"x"}})", true},
        {R"({"Update":{}})", true},
        {R"({"Update":{"Type":[{"RemindTimes":99999999999}]}})", true},
        {"", false},
        {"not json", false},
        {"[]", false},
        {R"({"update":{}})", false},
        {R"({"Update":{"Type":{}}})", false},
        {R"({"Update":{"Type":[{"RemindTimes":"3"}]}})", false},
        {R"({"Update":{"Type":[{"RemindTimes":1.5}]}})", false},
        {R"({"Update":{"NewAppID":4}})", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Brindle::Strategy::Update::UpdateConfig::TryParse(c.text).has_value(), c.valid) << c.text;
    auto config = Brindle::Strategy::Update::UpdateConfig::TryParse(cases[0].text);
    ASSERT_EQ(config->Update.Type.size(), 1u);
    EXPECT_EQ(config->Update.Type[0].RemindTimes, 3);
    EXPECT_EQ(config->Update.Type[0].Country, "de");
    EXPECT_EQ(config->Update.Type[0].RemindVersion, "17, 18");
    EXPECT_EQ(config->Update.NewAppID, "x");
    // 99999999999 is too large for 32 bits and becomes the largest integer, while 1.5 is refused:
    // size is corrected, type is not.
    EXPECT_EQ(Brindle::Strategy::Update::UpdateConfig::TryParse(cases[2].text)->Update.Type[0].RemindTimes,
              2147483647);
}

struct ProbeCase {
    const char* name;
    LoopbackServer::Mode mode;
    int status;
    bool reachable;
    const char* logged;
};

TEST_F(SceneTest, TheProbeReportsOnceAndGoesAway) {
    const ProbeCase cases[] = {
        {"answer", LoopbackServer::Mode::Answer, 200, true, "ConnectionCheck: Success."},
        {"not found", LoopbackServer::Mode::Answer, 404, false, "ConnectionCheck: HTTP 404"},
        {"silent", LoopbackServer::Mode::Hang, 0, false, "ConnectionCheck: Timeout."},
    };
    LoopbackServer server{LoopbackServer::Mode::Answer};
    for (const auto& c : cases) {
        if (c.mode == LoopbackServer::Mode::Answer) {
            // Only answering cases use the status. The silent one changes the mode alone, so its 0
            // is never sent.
            server.Answer(c.status, "page");
        } else {
            server.SetMode(c.mode);
        }
        Engine::LogCapture log;
        std::vector<bool> results;
        // The callback writes into a local vector, so the vector has to live until the checker is
        // gone; the loop below waits for that.
        auto* checker =
            Brindle::Tools::WebConnectionChecker::Check(server.Url("/"), 0.5f, [&](bool ok) { results.push_back(ok); });
        // The reference turns false once the object is destroyed, which makes it usable after the
        // checker pointer is no longer valid.
        Engine::Ref<Engine::GameObject> object(checker->gameObject());
        EXPECT_EQ(object->name(), "ConnectionChecker");
        // The time allowed is real time: frames until it has passed.
        for (int i = 0; i < 3000 && object; ++i) {
            // Frames alone would run faster than real time. Up to 3000 sleeps of a millisecond
            // allow at least 3 s, well beyond the half second given to the probe.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        EXPECT_FALSE(object) << c.name;
        // Comparing the whole list catches a callback that never came as well as one that came
        // twice.
        EXPECT_EQ(results, std::vector<bool>{c.reachable}) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << "\n" << log.All();
    }
}

}  // namespace
}  // namespace HomeTest
