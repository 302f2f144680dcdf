/*
 * Shows the current question on a card and turns it into a verdict once answered. UpdateUI copies
 * the question from the game and flips the card; ForceUpdateUI, run at the fold's end, redraws
 * everything from question, currentState and timeUp, so these are set before it. A picture still
 * on the host starts a fetch whose completion redraws the card or schedules another try.
 * pictureWait and awaitedPicture tie these late callbacks to the question on screen: once either
 * changes, an old result is ignored.
 */
#include "game/UI/Game/QuestionArea.h"

#include <algorithm>
#include <regex>
#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Game/LevelCollectionManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/SystemManager.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenShortcuts.h"

namespace Brindle::UI::Game {

namespace {
// Falls back to the key, which is itself readable English.
std::string Localized(const std::string& key) {
    std::string text;
    if (auto* localization = SystemManager::Localization(); localization && localization->TryGetText(key, text)) return text;
    return key;
}

// Replaces "{i}" with value i: "{0} {1}/{2}" with "Question", "3" and "10" gives "Question 3/10".
// The search resumes behind the inserted value, so a value holding its own marker cannot loop
// forever.
std::string Format(std::string pattern, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string marker = "{";
        marker += std::to_string(i);
        marker += '}';
        for (std::size_t at = pattern.find(marker); at != std::string::npos;
             at = pattern.find(marker, at + values[i].size())) {
            pattern.replace(at, marker.size(), values[i]);
        }
    }
    return pattern;
}
}  // namespace

// "{0} + 3 = 7" becomes "____ + 3 = 7" with no-break spaces; a line without "=" keeps its ordinary
// ones.
std::string QuestionArea::DisplayText(const std::string& text) {
    static const std::regex blank("\\{[0-9]+\\}");
    const std::string shown = std::regex_replace(text, blank, "____");
    // An equation is read as one piece: its spaces do not break, so a long one shrinks to
    // fit its line instead of leaving the result alone on the next.
    std::string out;
    out.reserve(shown.size() + 16);
    std::size_t start = 0;
    // The bound includes size() so that an empty last line is visited too; a newline is written
    // back just where one was found.
    while (start <= shown.size()) {
        std::size_t end = shown.find('\n', start);
        if (end == std::string::npos) end = shown.size();
        const std::string line = shown.substr(start, end - start);
        if (line.find('=') == std::string::npos) {
            out += line;
        } else {
            for (char c : line) {
                if (c == ' ') out += "\u00A0";
                else out.push_back(c);
            }
        }
        if (end < shown.size()) out.push_back('\n');
        start = end + 1;
    }
    return out;
}

void QuestionArea::OnInitialize() {
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    InitializeObject(parts.textImageReplace.get());
}

void QuestionArea::OnDestroy() { KillTween(sequence); }

bool QuestionArea::TakeQuestion() {
    auto* system = SystemManager::GameSystem();
    if (!system) return false;
    auto& game = system->Game();
    const auto& questions = game.GetLevelQuestions();
    const auto index = game.CurrentQuestionIndex();
    // The negative test comes before the cast, which would turn -1 into a huge index. On failure
    // the card keeps its former question.
    if (index < 0 || static_cast<std::size_t>(index) >= questions.size()) return false;
    question = questions[static_cast<std::size_t>(index)];
    return true;
}

// The question is taken at once, but the old content stays visible until the card has folded to
// zero height.
void QuestionArea::UpdateUI(bool immediate) {
    TakeQuestion();
    Engine::GameObject* card = parts.imageBackground->gameObject();
    auto& rect = card->transform();
    ResetSequence(sequence)
        .SetLink(std::weak_ptr<const void>(card->LivenessToken()))
        .Append(Engine::TweenScale(rect, Engine::Vec3{1, 0, 1}, 0.1f).SetEase(Engine::Ease::InOutSine))
        .AppendCallback([this] { ForceUpdateUI(); })
        .Append(Engine::TweenScale(rect, Engine::Vec3{1, 1, 1}, 0.1f).SetEase(Engine::Ease::InOutSine));
    // The direct call makes the new content present when UpdateUI returns.
    if (immediate) {
        sequence.Complete();
        ForceUpdateUI();
    }
}

void QuestionArea::ForceUpdateUI() {
    const bool picture = HasPicture();
    const auto state = static_cast<std::size_t>(currentState);
    // The second three sprites are the picture cards: Invalid with a picture is 2 + 3 = 5.
    const auto& sprite = sprites[state + (picture ? 3 : 0)];
    if (sprite) parts.imageBackground->SetSprite(sprite);
    if (sprite) transform().SetSize(sprite->size());
    transform().SetLocalScale(picture ? pictureScale : 1.0f);

    auto* index = parts.textIndex.get();
    auto* content = parts.textContent.get();
    auto* border = parts.imageBorder.get();
    index->transform().SetAnchoredPosition({0, picture ? kPictureIndexY : 117.5f});
    if (picture) {
        border->transform().SetAnchoredPosition({0, kPictureFrameY});
        border->transform().SetSizeDelta(
            {kPictureBoxWidth + 2 * kPictureFramePadding, kPictureBoxHeight + 2 * kPictureFramePadding});
    }
    content->transform().SetAnchoredPosition({0, picture ? kPictureTextY : -37.0f});
    content->transform().SetSizeDelta({900, picture ? 80.0f : 200.0f});
    // Both texts are emptied first, since each branch below fills just one of them and the other
    // would keep its old words.
    content->SetText("");
    auto* message = parts.textMessage.get();
    message->SetText("");

    if (currentState != State::Normal) {
        // The time-up wording applies to the wrong card alone; a Valid state wins over the flag.
        message->SetText(Localized(currentState == State::Valid ? "Correct" : timeUp ? "Time's up!" : "Wrong"));
        message->SetColor(messageColors[currentState == State::Valid ? 0 : 1]);
        border->SetActive(false);
        index->gameObject()->SetActive(false);
    } else {
        content->SetText(DisplayText(question.text));
        border->SetActive(picture);
        index->gameObject()->SetActive(true);
        std::int32_t count = 0;
        std::int32_t number = 0;
        if (auto* system = SystemManager::GameSystem()) {
            count = system->Game().QuestionCount();
            // The game counts questions from zero, the label from one.
            number = system->Game().CurrentQuestionIndex() + 1;
        }
        index->SetText(Format("{0} {1}/{2}", {Localized("Question"), std::to_string(number), std::to_string(count)}));
    }

    // A wait belongs to the question on screen, before its answer.
    const bool asked = picture && currentState == State::Normal;
    // A redraw of the same unanswered question keeps its wait, so it starts no second fetch. An
    // answer or another picture ends it, which also makes pending callbacks and retries stale.
    if (!asked || question.info.image != awaitedPicture) {
        pictureWait = PictureWait::None;
        awaitedPicture.clear();
    }
    auto* movie = parts.imageMovie.get();
    Engine::SpritePtr image;
    auto* system = SystemManager::GameSystem();
    if (asked && Brindle::Game::LevelCollectionManager::IsLevelImageOnHostOnly(question.info.image)) {
        movie->gameObject()->SetActive(false);
        AwaitPicture(question.info.image);
    } else if (picture && system && system->Level().TryGetLevelImage(question.info.image, image) && image && image->w > 0 &&
        image->h > 0) {
        movie->SetSprite(image);
        const float w = static_cast<float>(image->w);
        const float h = static_cast<float>(image->h);
        // The smaller ratio keeps the whole picture in the box, and small pictures grow too: 1760
        // by 556 gives min(1, 0.5) and is shown at 880 by 278.
        const float fit = std::min(kPictureBoxHeight / h, kPictureBoxWidth / w);
        movie->transform().SetSizeDelta({w * fit, h * fit});
        movie->gameObject()->SetActive(true);
    } else {
        movie->gameObject()->SetActive(false);
    }

    // Runs after the branches above, as they may have started or ended a wait.
    ShowPictureWait();
    parts.textImageReplace->UpdateImage();
}

void QuestionArea::AwaitPicture(const std::string& name) {
    if (awaitedPicture == name && pictureWait != PictureWait::None) return;  // already on its way
    awaitedPicture = name;
    // awaitedPicture is set before the fetch because the completion callback compares against it.
    // If no fetch starts, the wait stays None and a later redraw may try again.
    pictureWait = StartPictureFetch(name) ? PictureWait::Coming : PictureWait::None;
}

bool QuestionArea::StartPictureFetch(const std::string& name) {
    auto fetch = Brindle::Game::LevelCollectionManager::FetchLevelImage(name);
    if (!fetch) return false;
    // The request can finish after the card is gone or has moved on, so the callback holds a
    // reference it can test and its own copy of the name.
    Engine::Ref<QuestionArea> self(this);
    fetch->OnCompleted([self, name](Engine::ResourceRequest& done) {
        auto* area = self.get();
        if (!area || area->awaitedPicture != name || area->pictureWait == PictureWait::None) return;
        if (done.Ok()) {
            // Cleared before the redraw: ForceUpdateUI keeps a wait for the same picture, so the
            // loading text would otherwise stay over it.
            area->pictureWait = PictureWait::None;
            area->awaitedPicture.clear();
            area->ForceUpdateUI();
            return;
        }
        // Each failure schedules one retry, and that retry's fetch comes back here if it fails,
        // until the wait ends.
        area->pictureWait = PictureWait::Unavailable;
        area->ShowPictureWait();
        area->StartRoutine(area->RetryPicture(name));
    });
    return true;
}

// The name is taken by value because the routine outlives the callback that started it.
Engine::Routine QuestionArea::RetryPicture(std::string name) {
    co_await Engine::WaitForSeconds(kPictureRetrySeconds);
    // The question may have been answered or replaced during the pause.
    if (pictureWait != PictureWait::Unavailable || awaitedPicture != name) co_return;
    // Still "needs a connection" while the new try runs, so the frame does not flicker.
    if (!StartPictureFetch(name)) {
        // With no request to wait for, the full redraw decides afresh between picture, new wait
        // and empty frame.
        pictureWait = PictureWait::None;
        awaitedPicture.clear();
        ForceUpdateUI();
    }
}

void QuestionArea::ShowPictureWait() {
    auto* text = parts.textPictureWait.get();
    const bool waiting = pictureWait != PictureWait::None;
    text->gameObject()->SetActive(waiting);
    if (waiting) text->SetText(Localized(pictureWait == PictureWait::Coming ? "Loading..." : kPictureUnavailableKey));
}

}  // namespace Brindle::UI::Game
