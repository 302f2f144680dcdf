// The language popup: a press makes a language current at once and relabels every text on
// screen while the marker glides over; the current language's button changes nothing; a
// language the game could not load stays greyed and says so; a language whose levels are on the
// host shows as loading while they come, then becomes current, or greys with the toast.
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/Localization/TextFormat.h"
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "LoopbackServer.h"
#include "NavigationFixture.h"
#include "engine/resources/Resources.h"
#include "game/UI/Language/LanguageViewController.h"
#include "game/UI/Language/LanguageViewTemplate.h"

namespace NavigationTesting {
namespace {

using Brindle::UI::Language::LanguageButton;
using Brindle::UI::Language::LanguageViewController;
using Brindle::UI::Language::LanguageViewTemplate;
using GameFramework::Localization::LocalizationText;
using GameFramework::Localization::TextFormat;

// Opens the popup and presses its buttons by template path, as a player would. TextsNotIn then
// compares the whole scene, not only the popup, with the language's own entries, so a text that
// missed the change shows up wherever it is.
class LanguagePopupTest : public NavigationTest {
protected:
    LanguageViewController* OpenLanguage() { return Open<LanguageViewController>(ViewType::Language); }
    bool Press(LanguageViewController* view, Language language) {
        return TapIn(view, LanguageViewTemplate::ButtonPath(language).c_str());
    }
    // The opacity of a button's highlight: 1 on the current language, 0 on the others once the
    // fades are over.
    static float Alpha(const LanguageButton* button) { return button->ImageCurrent()->color().a; }

    // Every enabled localized text in the scene that shows something other than the
    // language's text for its key.
    static std::vector<std::string> TextsNotIn(Language language) {
        std::vector<std::string> wrong;
        auto* service = Brindle::SystemManager::Localization();
        for (auto* text : Engine::Scene::Root()->GetComponentsInChildren<LocalizationText>()) {
            // Passes over what the player can't see or what has nothing to compare: disabled or
            // inactive objects, texts without a key and those without a text component.
            if (!text->enabled() || !text->gameObject()->activeInHierarchy() || text->Key().empty() || !text->Text()) continue;
            std::string entry;
            // A key the language has no entry for gives no expected text, so it is not reported as
            // wrong.
            if (!service->TryGetText(language, text->Key(), entry)) continue;
            // Entries with placeholders are filled with the text's current values first; compared
            // raw, they would differ from the screen in every language.
            const std::string expected = text->InsertValues().empty() ? entry : TextFormat::Format(entry, text->InsertValues());
            // Only the Normal type is compared letter for letter with its entry.
            if (text->GetTextType() == LocalizationText::TextType::Normal && text->Text()->text() != expected) {
                wrong.push_back(text->gameObject()->Path() + ": " + text->Text()->text());
            }
        }
        return wrong;
    }
};

TEST_F(LanguagePopupTest, PickingFrenchRelabelsEverythingAtOnceAndMovesTheMarker) {
    auto* view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::English);
    EXPECT_EQ(view->LanguageButtons().size(), 5u);
    auto* english = view->GetLanguageButton(Language::English);
    auto* french = view->GetLanguageButton(Language::French);
    ASSERT_TRUE(english && french);
    auto* marker = view->Current();
    const Engine::Vec2 start = marker->transform().localPosition();
    const Engine::Vec2 target = french->transform().localPosition();
    EXPECT_EQ(start, english->transform().localPosition());
    EXPECT_FLOAT_EQ(Alpha(english), 1);
    EXPECT_FLOAT_EQ(Alpha(french), 0);
    // Checked before the press too, so that a stale text found afterwards comes from the change of
    // language.
    EXPECT_TRUE(TextsNotIn(Language::English).empty());

    ASSERT_TRUE(Press(view, Language::French));
    // At once: the language, what it is stored as, and every text on screen.
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::French);
    const auto stale = TextsNotIn(Language::French);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(stale.empty()) << stale.front();
    EXPECT_TRUE(view->IsMarkerMoving());
    // The fill restarts from empty at the press, while the marker is already on its way.
    EXPECT_FLOAT_EQ(french->ImageCurrent()->fillAmount(), 0);

    // Half way after about 0.125 s, there at 0.25 s.
    Seconds(0.125);
    const Engine::Vec2 mid = marker->transform().localPosition();
    // French lies below English, so y falls along the way. The margin of 10 at either end shows
    // that the marker is truly between the buttons and did not jump.
    EXPECT_LT(mid.y, start.y - 10);
    EXPECT_GT(mid.y, target.y + 10);
    // Makes 0.275 s in all, just past the 0.25 s glide. By then the fade is over too, but the fill
    // is not; it is complete after the further 0.3 s.
    Seconds(0.15);
    EXPECT_FALSE(view->IsMarkerMoving());
    EXPECT_EQ(marker->transform().localPosition(), target);
    // The highlight: French fades in, then fills; English fades out.
    EXPECT_FLOAT_EQ(Alpha(french), 1);
    EXPECT_FLOAT_EQ(Alpha(english), 0);
    EXPECT_LT(french->ImageCurrent()->fillAmount(), 1);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(french->ImageCurrent()->fillAmount(), 1);

    // A popup opened later starts on French.
    ASSERT_NE(GoHome(), nullptr);
    // Going home emptied the view stack, so the popup and its buttons are looked up anew; the
    // pointers from above belong to the closed one.
    view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Current()->transform().localPosition(),
              view->GetLanguageButton(Language::French)->transform().localPosition());
    EXPECT_FLOAT_EQ(Alpha(view->GetLanguageButton(Language::French)), 1);
}

// The press itself reaches the button, but no change is announced, nothing moves or animates and
// no toast appears.
TEST_F(LanguagePopupTest, PressingTheCurrentLanguageChangesNothing) {
    auto* view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    int changes = 0;
    auto listener = Brindle::SystemManager::Localization()->OnLanguageChanged().Add(
        [&](GameFramework::Localization::LocalizationSystem*, const GameFramework::Localization::LanguageInfo&) { ++changes; });
    const Engine::Vec2 at = view->Current()->transform().localPosition();
    ASSERT_TRUE(Press(view, Language::English));
    Frames(1);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(view->IsMarkerMoving());
    // All buttons are checked, since a needless change could also start a fade on one that was not
    // pressed.
    for (const auto& [language, button] : view->LanguageButtons()) EXPECT_FALSE(button->IsAnimating());
    EXPECT_EQ(view->Current()->transform().localPosition(), at);
    EXPECT_FALSE(Toast()->IsShowing());
    Brindle::SystemManager::Localization()->OnLanguageChanged().Remove(listener);
}

// German's levels are left out of the resources.
class LanguageWithoutLevelsTest : public LanguagePopupTest {
protected:
    // The hook has to be set before the base SetUp, which launches the game. The resources are
    // then already without German levels when the languages are loaded.
    void SetUp() override {
        beforeLaunchExtra_ = [this] {
            Engine::Paths::SetResourcesDir(
                LinkResourcesWithout(root_ / "resources-without-german", {"Brindle/Levels/German"}).string());
        };
        LanguagePopupTest::SetUp();
    }
};

TEST_F(LanguageWithoutLevelsTest, IsShownGreyedAndCannotBePicked) {
    auto* view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    auto* german = view->GetLanguageButton(Language::German);
    ASSERT_NE(german, nullptr);
    EXPECT_FALSE(german->Selectable());
    EXPECT_TRUE(german->ImageLock()->activeSelf());
    EXPECT_TRUE(view->GetLanguageButton(Language::French)->Selectable());
    EXPECT_FALSE(view->GetLanguageButton(Language::French)->ImageLock()->activeSelf());

    // The greyed button still takes the tap, which is how the player gets the toast that explains
    // it. The language stays English and the marker stays put.
    ASSERT_TRUE(Press(view, Language::German));
    Frames(1);
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::English);
    EXPECT_FALSE(view->IsMarkerMoving());
    EXPECT_TRUE(Toast()->IsShowing());
    EXPECT_EQ(Toast()->Message()->Key(), LanguageButton::kUnavailableKey);
    // The others still can be.
    ASSERT_TRUE(Press(view, Language::Spanish));
    // A refused press leaves nothing blocked: the next one, on a language that did load, takes
    // effect at once.
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::Spanish);
}


// German's levels are on the host only, as a site that downloads them when chosen has them.
class LanguageOnTheHostTest : public LanguagePopupTest {
protected:
    void SetUp() override {
        std::ifstream in(std::string(BRINDLE_TEST_RESOURCES) + "/" + kGerman, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        german_ = bytes.str();
        beforeLaunchExtra_ = [this] {
            Engine::Paths::SetResourcesDir(
                LinkResourcesWithout(root_ / "resources-without-german", {"Brindle/Levels/German"}).string());
            Engine::Resources::SetRemote(server_.Url("/content/"), {{kGerman, "de.bytes"}});
        };
        LanguagePopupTest::SetUp();
    }
    // Frames while the loopback server answers in real time.
    void Until(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static constexpr const char* kGerman = "Brindle/Levels/German/Normal/Normal/Level.bytes";
    TestSupport::LoopbackServer server_;
    std::string german_;
};

TEST_F(LanguageOnTheHostTest, ShowsLoadingUntilItsLevelsHaveComeThenIsCurrent) {
    server_.Serve("/content/de.bytes", german_);
    auto* view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    auto* german = view->GetLanguageButton(Language::German);
    ASSERT_NE(german, nullptr);
    // Not loaded at the start, yet it can be chosen.
    EXPECT_TRUE(german->Selectable());
    EXPECT_FALSE(german->Loading());
    EXPECT_FALSE(german->ImageLock()->activeSelf());
    EXPECT_FALSE(german->LoadingLine()->activeSelf());

    ASSERT_TRUE(Press(view, Language::German));
    EXPECT_TRUE(german->Loading());
    EXPECT_TRUE(german->LoadingLine()->activeSelf());
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::English);
    Until([&] { return !german->Loading(); });
    EXPECT_FALSE(german->Loading());
    EXPECT_FALSE(german->LoadingLine()->activeSelf());
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::German);
    EXPECT_FALSE(Toast()->IsShowing());
    EXPECT_EQ(server_.Requests(), 1);
}

TEST_F(LanguageOnTheHostTest, ThatCannotBeFetchedGreysWithTheToastAndTheOthersStillWork) {
    server_.Serve("/content/de.bytes", "", 404);
    auto* view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    auto* german = view->GetLanguageButton(Language::German);
    ASSERT_TRUE(Press(view, Language::German));
    Until([&] { return !german->Loading(); });
    EXPECT_FALSE(german->Selectable());
    EXPECT_TRUE(german->ImageLock()->activeSelf());
    EXPECT_TRUE(Toast()->IsShowing());
    EXPECT_EQ(Toast()->Message()->Key(), LanguageButton::kUnavailableKey);
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::English);
    // A popup opened later shows it greyed from the start.
    ASSERT_NE(GoHome(), nullptr);
    view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetLanguageButton(Language::German)->Selectable());
    ASSERT_TRUE(Press(view, Language::Spanish));
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::Spanish);
}

// What a choice leads to outlives the popup: closed while the levels come, the toast still says
// they could not be had, a greyed language pressed again is tried again, and levels that come
// after the popup was closed make the language current.
TEST_F(LanguageOnTheHostTest, AChoiceEndsRightAfterThePopupIsClosedAndAFailedOneIsTriedAgain) {
    server_.Serve("/content/de.bytes", "", 404);
    server_.Hold(true);
    auto* view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Press(view, Language::German));
    EXPECT_TRUE(view->GetLanguageButton(Language::German)->Loading());
    ASSERT_NE(GoHome(), nullptr);
    server_.Hold(false);
    Until([&] { return Toast()->IsShowing(); });
    ASSERT_TRUE(Toast()->IsShowing());
    EXPECT_EQ(Toast()->Message()->Key(), LanguageButton::kUnavailableKey);
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::English);

    server_.Serve("/content/de.bytes", german_);
    server_.Hold(true);
    view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    auto* german = view->GetLanguageButton(Language::German);
    EXPECT_FALSE(german->Selectable());
    ASSERT_TRUE(Press(view, Language::German));
    EXPECT_TRUE(german->Loading());
    EXPECT_TRUE(german->LoadingLine()->activeSelf());
    EXPECT_FALSE(german->ImageLock()->activeSelf());
    ASSERT_NE(GoHome(), nullptr);
    server_.Hold(false);
    Until([] { return Brindle::SystemManager::Localization()->CurrentLanguage() == Language::German; });
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::German);
    EXPECT_EQ(server_.Requests(), 2);
}

// A language chosen while another still comes wins over it.
TEST_F(LanguageOnTheHostTest, ALanguageChosenMeanwhileIsNotUndoneByTheOneStillComing) {
    server_.Serve("/content/de.bytes", german_);
    server_.Hold(true);
    auto* view = OpenLanguage();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Press(view, Language::German));
    ASSERT_TRUE(Press(view, Language::Spanish));
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::Spanish);
    server_.Hold(false);
    auto* german = view->GetLanguageButton(Language::German);
    Until([&] { return !german->Loading(); });
    Frames(10);
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), Language::Spanish);
    EXPECT_TRUE(german->Selectable());
}

}  // namespace
}  // namespace NavigationTesting
