// Question texts and pictures as the game screen lays them out on the real content: pictures
// as wide as the card with readable labels, equations on one line, box symbols tight against
// their digits, and the pictures of these screens when BRINDLE_CONTENT_SHOTS names a folder.
#include <cstdlib>

#include "PlayFixture.h"
#include "engine/render/Text.h"
#include "game/Strategy/DailyReward/DailyRewardManager.h"
#include "game/UI/Game/QuestionArea.h"
#include "game/UI/Game/TextImageReplace.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Game::QuestionArea;

class QuestionScreenTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        CompleteGameLessons();
        Brindle::SystemManager::Strategy()->DailyReward().DailyRewardData().SetIsCanShowPopup(false);
        Brindle::SystemManager::Storage()->UserData().Rate().SetIsRateShown(true);
    }

    // The first (level, question) of the language's standard collection whose question matches.
    static bool Find(Language language, const std::function<bool(const Brindle::Core::Question&)>& match, int& level,
                     int& question) {
        const Brindle::Core::LevelCollection* collection = nullptr;
        auto& levels = Brindle::SystemManager::GameSystem()->Level();
        if (!levels.TryGetLevelCollection(language, TagType::Normal, collection)) return false;
        const int count = Brindle::Game::LevelCollectionManager::GetLevelCount(*collection);
        for (int l = 0; l < count; ++l) {
            const Brindle::Core::Level* lv = nullptr;
            if (!Brindle::Game::LevelCollectionManager::TryGetLevel(*collection, l, lv)) continue;
            for (std::size_t q = 0; q < lv->questions.size(); ++q) {
                if (match(lv->questions[q])) {
                    level = l;
                    question = static_cast<int>(q);
                    return true;
                }
            }
        }
        return false;
    }

    GameViewController* PlayIn(Language language, const std::function<bool(const Brindle::Core::Question&)>& match) {
        Brindle::SystemManager::Localization()->SetCurrentLanguage(language);
        int level = 0, question = 0;
        EXPECT_TRUE(Find(language, match, level, question));
        auto* view = Play(level, question);
        Seconds(1);
        return view;
    }

    void Shot(const std::string& name) {
        const char* out = std::getenv("BRINDLE_CONTENT_SHOTS");
        if (!out) return;
        EXPECT_TRUE(driver_->Screenshot((std::filesystem::path(out) / (name + ".png")).string()));
    }
};

bool IsPicture(const Brindle::Core::Question& q) { return !q.info.image.empty(); }
bool IsMissingDigit(const Brindle::Core::Question& q) {
    return q.info.image.empty() && q.text.find("\u25A1") != std::string::npos && q.text.find('=') != std::string::npos &&
           q.text.find("\u25A1") > 0;
}
bool IsLongEquation(const Brindle::Core::Question& q) {
    return q.info.image.empty() && q.text.size() >= 32 && q.text.find(" = ") != std::string::npos &&
           q.text.find('\n') == std::string::npos;
}
bool HasOperatorOptions(const Brindle::Core::Question& q) {
    for (const auto& o : q.options) {
        if (o.isAnswer && o.text.find('|') != std::string::npos && o.text.find("\u00D7") != std::string::npos) return true;
    }
    return false;
}
bool IsWordQuestion(const Brindle::Core::Question& q) {
    return q.info.image.empty() && q.text.find('?') != std::string::npos && q.text.size() > 60;
}

TEST_F(QuestionScreenTest, Screenshots) {
    if (!std::getenv("BRINDLE_CONTENT_SHOTS")) GTEST_SKIP() << "BRINDLE_CONTENT_SHOTS names no folder";
    struct Case {
        const char* name;
        Language language;
        bool (*match)(const Brindle::Core::Question&);
    };
    for (const Case& c : {Case{"picture", Language::English, IsPicture}, Case{"missing-digit", Language::English, IsMissingDigit},
                          Case{"long-equation", Language::English, IsLongEquation},
                          Case{"operator-options", Language::English, HasOperatorOptions},
                          Case{"french-word", Language::French, IsWordQuestion},
                          Case{"german-picture", Language::German, IsPicture}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(PlayIn(c.language, c.match), nullptr);
        Shot(c.name);
    }
}

}  // namespace
}  // namespace PlayTesting
