/*
 * Fills a page that shows a question together with its right answer. SetQuestion writes the answer
 * into the question's blanks in colour, or beneath the text in quotes when there are none, then
 * sizes the picture to the page. The text's final size is settled a frame later by FitFont, which
 * ends by letting the page scroll if the content is taller than its window. Layout is rebuilt
 * after each change of content, because the next step reads the resulting sizes.
 */
#include "game/UI/Game/QuestionPanel.h"

#include <algorithm>
#include <regex>
#include <vector>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PagedScrollView.h"
#include "game/Game/GameSystemManager.h"
#include "game/Game/LevelCollectionManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/SystemManager.h"

namespace Brindle::UI::Game {

namespace {
const std::string kBox = "\u25A1";
const std::string kTriangle = "\u25B3";

bool HasBlank(const std::string& text) {
    static const std::regex blank("\\{\\d+\\}");
    return std::regex_search(text, blank);
}

bool HasBox(const std::string& text) {
    return text.find(kBox) != std::string::npos || text.find(kTriangle) != std::string::npos;
}

const std::string kMinusSign = "\u2212";

// The sign that leads a number: the minus sign (three bytes), the hyphen or the plus.
std::size_t SignLength(const std::string& text) {
    // An empty text is fine here: comparing from position 0 is allowed and simply does not match.
    if (text.compare(0, kMinusSign.size(), kMinusSign) == 0) return kMinusSign.size();
    return (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
}

// A whole decimal number, as an integer parse reads it: an optional sign and digits.
bool IsWholeNumber(const std::string& text) {
    // A sign alone is no number, nor is an empty text; "-12" passes, "3.5" and "1|2" do not.
    std::size_t i = SignLength(text);
    if (i >= text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Keeps empty parts: "4||5" gives "4", "" and "5", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Part i replaces every "{i}", so a repeated blank gets the same value. A marker without a part
// stays as it is, and surplus parts are ignored.
std::string FillBlanks(std::string text, const std::vector<std::string>& parts, Engine::Color color) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string marker = std::string("{").append(std::to_string(i)).append("}");
        const std::string value = Tools::Palette::Colored(parts[i], color);
        // Continues behind the coloured value, so inserted text is not searched again for the same
        // marker.
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
            text.replace(at, marker.size(), value);
        }
    }
    return text;
}

// The first option marked as the answer, or null. The pointer refers into the question and lasts
// only as long as its options do.
const Core::Option* RightOption(const Core::Question& question) {
    auto it = std::find_if(question.options.begin(), question.options.end(), [](const Core::Option& o) { return o.isAnswer; });
    return it == question.options.end() ? nullptr : &*it;
}

std::string Localized(const std::string& key) {
    std::string text;
    if (auto* localization = SystemManager::Localization(); localization && localization->TryGetText(key, text)) return text;
    return key;
}
}  // namespace

void QuestionPanel::OnInitialize() {
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    InitializeObject(parts.textImageReplace.get());
    auto* scroll = parts.subScrollPanel.get();
    // The search starts at the parent, so it looks for a pager around the scroll panel, not on the
    // panel's own object.
    if (auto* parent = scroll->gameObject()->parent()) {
        if (auto* pages = parent->GetComponentInParent<Engine::PagedScrollView>()) scroll->SetParentScroll(pages);
    }
}

// An empty result tells SetQuestion that the text has nothing to fill in. With numbered blanks,
// "{0} + {1} = 9" and the answer "4|5" give "4 + 5 = 9".
std::string QuestionPanel::FilledText(const Core::Question& question) {
    const std::string& text = question.text;
    const bool box = HasBox(text);
    if (!box && !HasBlank(text)) return {};
    const Core::Option* right = RightOption(question);
    const std::string answer = right ? right->text : std::string();
    if (!box) return FillBlanks(text, Split(answer, '|'), kBlankColor);

    // The k-th box symbol becomes blank k.
    std::string numbered;
    // Squares and triangles share one count in reading order: "□ + △ = 10" becomes "{0} + {1} =
    // 10".
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kBox.size(), kBox) == 0 || text.compare(i, kTriangle.size(), kTriangle) == 0) {
            numbered.append("{").append(std::to_string(k++)).append("}");
            i += kBox.size();  // both symbols are three bytes long
        } else {
            numbered += text[i++];
        }
    }
    std::vector<std::string> parts;
    // A whole number is spread over the boxes by character: "37" fills two boxes with "3" and "7".
    // Other answers need the bar to say what goes in which box.
    if (IsWholeNumber(answer)) {
        // One part per character; a leading sign is one character.
        const std::size_t sign = SignLength(answer);
        // The minus sign takes three bytes in UTF-8, so it is cut off whole before the digits are
        // taken byte by byte.
        if (sign > 0) parts.push_back(answer.substr(0, sign));
        for (std::size_t i = sign; i < answer.size(); ++i) parts.emplace_back(1, answer[i]);
    } else {
        parts = Split(answer, '|');
    }
    return FillBlanks(numbered, parts, kBoxColor);
}

void QuestionPanel::SetQuestion(const Core::Question& question) {
    auto* questionText = parts.textQuestion.get();
    auto* answerText = parts.textAnswer.get();
    const std::string filled = FilledText(question);
    if (!filled.empty()) {
        // The answer already stands in the text, so its own line is hidden; the other branch must
        // show it again, as the panel can be given another question.
        answerText->gameObject()->SetActive(false);
        questionText->SetText(filled);
    } else {
        questionText->SetText(question.text);
        answerText->gameObject()->SetActive(true);
        const Core::Option* right = RightOption(question);
        // Quoted as the language quotes: “…”, « … », „…“.
        answerText->SetText(Localization::LocalizationSystem::FormatText(
            "Quoted {text}", {right ? right->text : std::string()}, "\u201C{0}\u201D"));
    }
    auto& contentRect = parts.content->transform();
    // Brings the layout up to date with the new texts before the picture's fit reads the box
    // width.
    Engine::LayoutRebuilder::ForceRebuild(contentRect);

    Engine::SpritePtr picture;
    auto* system = SystemManager::GameSystem();
    auto* box = parts.imageLayout.get();
    auto* movie = parts.imageMovie.get();
    if (!question.info.image.empty() && system &&
        system->Level().TryGetLevelImage(question.info.image, picture) && picture && picture->w > 0 && picture->h > 0) {
        box->SetActive(true);
        movie->SetSprite(picture);
        const float w = static_cast<float>(picture->w);
        const float h = static_cast<float>(picture->h);
        // As wide as the page, so that the figure's labels read as they do in play; the
        // page scrolls when the picture makes it taller than its window.
        const float fit = std::min((box->transform().width() - 2 * kPicturePadding) / w, kPictureMaxHeight / h);
        // One factor for both sides keeps the proportions: with 800 free, a 400 by 300 picture
        // doubles to 800 by 600 unless kPictureMaxHeight calls for less.
        movie->transform().SetSizeDelta({w * fit, h * fit});
        // The box must also hold the padding above and below the picture.
        if (auto* element = box->GetComponent<Engine::LayoutElement>()) element->SetPreferredHeight(h * fit + 2 * kPicturePadding);
    } else {
        box->SetActive(false);
    }
    Engine::LayoutRebuilder::ForceRebuild(contentRect);
    // A second question within the same frame would otherwise leave two fitting routines at work
    // on one text.
    fitting.Stop();
    fitting = StartRoutine(FitFont());
}

void QuestionPanel::SetIndex(int index, int count) {
    // The index counts from zero: 2 of 10 is shown as 3/10.
    parts.textIndex->SetText(Localized("Question") + " " + std::to_string(index + 1) + "/" + std::to_string(count));
}

Engine::Routine QuestionPanel::FitFont() {
    // The text is measured a frame after it was set, not in the middle of SetQuestion.
    co_await Engine::NextFrame();
    auto* text = parts.textQuestion.get();
    // Acts only when shrinking has reached kReadableSize or less and the text still overflows. It
    // is then held at that size, and the page scrolls if it grows too tall.
    if (text->fontSizeUsed() <= kReadableSize && !text->Layout().fits) {
        text->SetFontSize(kReadableSize);
        text->SetBestFitMaxSize(kReadableSize);
        // The minimum must not exceed the maximum just set; a smaller one is kept.
        text->SetBestFitMinSize(std::min(text->bestFitMinSize(), kReadableSize));
        if (auto* element = text->gameObject()->GetComponent<Engine::LayoutElement>()) element->SetPreferredHeight(-1);
        Engine::LayoutRebuilder::ForceRebuild(parts.content->transform());
    }
    parts.textImageReplace->UpdateImage();
    CheckLayout();
}

void QuestionPanel::CheckLayout() {
    auto& contentRect = parts.content->transform();
    Engine::LayoutRebuilder::ForceRebuild(contentRect);
    // Half a unit of slack keeps rounding from enabling the scroll: in a window of 600, content of
    // 600.3 stays still and 601 scrolls.
    parts.subScrollPanel->SetEnabled(contentRect.height() > parts.viewport->transform().height() + 0.5f);
}

}  // namespace Brindle::UI::Game
