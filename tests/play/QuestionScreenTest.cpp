// Question texts and pictures as the game screen lays them out on the real content: pictures
// as wide as the card with readable labels, equations on one line, box symbols tight against
// their digits, and the pictures of these screens when BRINDLE_CONTENT_SHOTS names a folder.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "PlayFixture.h"
#include "engine/render/Text.h"
#include "engine/resources/Images.h"
#include "game/UI/Game/OptionButton.h"
#include "game/Strategy/DailyReward/DailyRewardManager.h"
#include "game/UI/Game/QuestionArea.h"
#include "game/UI/Game/TextImageReplace.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Game::QuestionArea;

// Each test picks a question by what it contains, not by a fixed level number, so it survives
// changes in the content. PlayIn finds the first match in a language and opens it; the tests then
// measure the laid-out glyphs and pictures, or save a screenshot.
class QuestionScreenTest : public PlayTest {
protected:
    void SetUp() override {
        // The game has to be booted before Quiet can change its state.
        PlayTest::SetUp();
        Quiet();
    }

    // The first (level, question) of the language's standard collection whose question matches.
    static bool Find(Language language, const std::function<bool(const Brindle::Core::Question&)>& match, int& level,
                     int& question) {
        const Brindle::Core::LevelCollection* collection = nullptr;
        auto& levels = Brindle::SystemManager::GameSystem()->Level();
        // Without a collection for the language, level and question stay as the caller set them.
        if (!levels.TryGetLevelCollection(language, TagType::Normal, collection)) return false;
        return Brindle::Game::LevelCollectionManager::FindQuestion(*collection, match, level, question);
    }

    GameViewController* PlayIn(Language language, const std::function<bool(const Brindle::Core::Question&)>& match) {
        // Play takes only indexes, so the language they were found in must be current before the
        // level opens.
        Brindle::SystemManager::Localization()->SetCurrentLanguage(language);
        int level = 0, question = 0;
        // ASSERT cannot be used in a function that returns a value. With no match the failure is
        // recorded and level 0, question 0 is opened.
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
// The box must not be the first character: "1□ = 12" matches, "□ + 3 = 5" does not. Positions are
// bytes of UTF-8, where the box takes three.
bool IsMissingDigit(const Brindle::Core::Question& q) {
    return q.info.image.empty() && q.text.find("\u25A1") != std::string::npos && q.text.find('=') != std::string::npos &&
           q.text.find("\u25A1") > 0;
}
// The length counts bytes, so a × counts as two. A text with its own line break is left out, as it
// could never lay out on one line.
bool IsLongEquation(const Brindle::Core::Question& q) {
    return q.info.image.empty() && q.text.size() >= 32 && q.text.find(" = ") != std::string::npos &&
           q.text.find('\n') == std::string::npos;
}
bool HasOperatorOptions(const Brindle::Core::Question& q) {
    for (const auto& o : q.options) {
        // Both signs must be in the same right option; wrong options are passed over.
        if (o.isAnswer && o.text.find('|') != std::string::npos && o.text.find("\u00D7") != std::string::npos) return true;
    }
    return false;
}
bool IsWordQuestion(const Brindle::Core::Question& q) {
    return q.info.image.empty() && q.text.find('?') != std::string::npos && q.text.size() > 60;
}

// The tallest run of rows holding the label ink (the dark text colour) of a figure: the
// height of its digits, in picture pixels.
int LabelInkHeight(const Engine::ImageData& image) {
    // One flag per pixel row, set by the first ink pixel found in it; the loop condition then
    // leaves the rest of that row unread.
    std::vector<bool> rows(static_cast<std::size_t>(image.h), false);
    for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w && !rows[static_cast<std::size_t>(y)]; ++x) {
            const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.w + x) * 4];
            // Each channel may be up to 17 off, so red passes from 11 to 45. This lets in slightly
            // blended edge pixels; alpha is not looked at.
            rows[static_cast<std::size_t>(y)] = std::abs(p[0] - 28) < 18 && std::abs(p[1] - 41) < 18 && std::abs(p[2] - 74) < 18;
        }
    }
    int best = 0, run = 0;
    for (bool r : rows) {
        // A row without ink ends the run: flags 0110111 give 3. A picture with no ink gives 0.
        run = r ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The tallest digit of a laid-out text, in canvas units.
float DigitHeight(Engine::Text& text) {
    float h = 0;
    for (const auto& q : text.GlyphQuads()) {
        if (q.ch >= U'0' && q.ch <= U'9') h = std::max(h, q.corners[1].y - q.corners[0].y);
    }
    // The quads are in the text's own units, so the scale of the whole hierarchy is applied. A
    // text without digits gives 0.
    return h * text.transform().lossyScale().y;
}

TEST_F(QuestionScreenTest, PictureLabelsReadAsLargeAsTheOptionsAtEveryWindowSize) {
    auto* view = PlayIn(Language::English, IsPicture);
    ASSERT_NE(view, nullptr);
    auto* movie = view->GetQuestionArea()->ImageMovie();
    ASSERT_TRUE(movie && movie->sprite() && movie->sprite()->image);
    const auto& image = *movie->sprite()->image;
    // Canvas units per picture pixel: a picture 800 pixels wide shown 960 units wide gives 1.2, so
    // a label 40 rows high measures 48 units.
    const float pictureScale = movie->transform().size().x * movie->transform().lossyScale().x / static_cast<float>(image.w);
    const float label = static_cast<float>(LabelInkHeight(image)) * pictureScale;
    float option = 0;
    for (int i = 0; i < 4; ++i) option = std::max(option, DigitHeight(*view->GetOptionButton(i)->TextOption()));
    // With no digit in the options the comparison below would pass whatever the label's size.
    ASSERT_GT(option, 0);
    // The figure spans the card.
    auto* card = view->GetQuestionArea();
    EXPECT_GT(movie->transform().size().x * movie->transform().lossyScale().x,
              0.85f * card->transform().size().x * card->transform().lossyScale().x);
    // In window pixels, at the default window and at a full-HD one (both letterboxed).
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        // The canvas is 1080 by 1920 and the tighter side decides: 540 by 960 gives 0.5. Heights
        // are compared in whole pixels, so there 47.2 against 48.6 passes as 24 and 24, while at
        // full HD it fails as 47 against 49.
        const float scale = std::min(w / 1080.0f, h / 1920.0f);
        EXPECT_GE(std::round(label * scale), std::round(option * scale)) << w << "x" << h << ": " << label << " vs " << option;
    }
}

TEST_F(QuestionScreenTest, AnEquationStaysOnOneLineAndShrinks) {
    auto* view = PlayIn(Language::English, IsLongEquation);
    ASSERT_NE(view, nullptr);
    auto* content = view->GetQuestionArea()->TextContent();
    EXPECT_EQ(content->Layout().lineCount, 1) << content->text();
    // A single line could still run past its box, so it must fit as well; the size below the
    // maximum then shows that shrinking made it fit.
    EXPECT_TRUE(content->Layout().fits);
    EXPECT_LT(content->fontSizeUsed(), content->bestFitMaxSize());
}

TEST_F(QuestionScreenTest, TheBoxOfAMissingDigitSitsAgainstItsDigits) {
    auto* view = PlayIn(Language::English, IsMissingDigit);
    ASSERT_NE(view, nullptr);
    auto* content = view->GetQuestionArea()->TextContent();
    const auto& quads = content->GlyphQuads();
    // Written as k + 1 < size because size - 1 would wrap around on an empty text.
    for (std::size_t k = 0; k + 1 < quads.size(); ++k) {
        if (quads[k].ch != 0x25A1 && quads[k + 1].ch != 0x25A1) continue;
        // Either order counts, digit then box or box then digit. A box next to an operator or a
        // space is skipped, since a gap is right there.
        const bool digits = (quads[k].ch >= U'0' && quads[k].ch <= U'9') || (quads[k + 1].ch >= U'0' && quads[k + 1].ch <= U'9');
        if (!digits) continue;
        // No space between them: the gap is that of two glyphs side by side.
        const float gap = quads[k + 1].corners[0].x - quads[k].corners[2].x;
        // The limit follows the size actually used after shrinking: at 50 the gap must stay under
        // 10.
        EXPECT_LT(gap, 0.2f * static_cast<float>(content->fontSizeUsed())) << content->text();
    }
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
        // A null screen ends the test here, so the cases after it take no picture.
        ASSERT_NE(PlayIn(c.language, c.match), nullptr);
        Shot(c.name);
    }
}

}  // namespace
}  // namespace PlayTesting
