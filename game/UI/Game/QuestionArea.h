#pragma once
// The question card of the game screen: the question number, the text (blanks shown as
// "____", box symbols as pictures), the question's picture, and after an answer the verdict
// on a green or red card. Changes flip the card.
#include <array>
#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "Runtime/Core/Question.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"
#include "game/UI/Game/TextImageReplace.h"

namespace Brindle::UI::Game {

class QuestionArea : public GameFramework::GameFrameworkBehaviour {
public:
    enum class State { Normal = 0, Valid = 1, Invalid = 2 };

    // The picture of the question fits a box of this size: the card's width, so that its
    // labels read as large as the option texts.
    static constexpr float kPictureBoxWidth = 880;
    static constexpr float kPictureBoxHeight = 556;
    // The card with a picture: number label, one line of text, then the framed picture, all
    // inside the card's rounded edge (heights are offsets upward from the card's centre).
    static constexpr float kPictureIndexY = 322;
    static constexpr float kPictureTextY = 246;
    static constexpr float kPictureFrameY = -82;
    static constexpr float kPictureFramePadding = 8;

    // The layout's parts, handed over by the template in one call and checked on initialise.
    // imageMovie is the question's picture inside the frame imageBorder; textPictureWait
    // stands in that frame while a picture is on its way (see PictureWait).
    struct Parts {
        Engine::Ref<Engine::Text> textIndex;
        Engine::Ref<Engine::Text> textContent;
        Engine::Ref<Engine::Image> imageBackground;
        Engine::Ref<Engine::Image> imageMovie;
        Engine::Ref<Engine::Text> textMessage;
        Engine::Ref<Engine::GameObject> imageBorder;
        Engine::Ref<TextImageReplace> textImageReplace;
        Engine::Ref<Engine::Text> textPictureWait;
        template <typename V>
        void Fields(V& v) {
            v("textIndex", textIndex);
            v("textContent", textContent);
            v("imageBackground", imageBackground);
            v("imageMovie", imageMovie);
            v("textMessage", textMessage);
            v("imageBorder", imageBorder);
            v("textImageReplace", textImageReplace);
            v("textPictureWait", textPictureWait);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    // [Normal, Valid, Invalid] without a picture, then the same with one.
    void SetSprites(std::array<Engine::SpritePtr, 6> s) { sprites = std::move(s); }
    // The scale of the whole card when the question has a picture (the taller card).
    void SetPictureScale(float s) { pictureScale = s; }
    // The verdict's colour on the right and on the wrong card.
    void SetMessageColors(Engine::Color valid, Engine::Color invalid) { messageColors = {valid, invalid}; }

    // A picture that is not on the device yet (a site that brings pictures on demand): it is
    // fetched and shown the moment it comes; in its frame meanwhile "Loading...", or, when it
    // could not be had, that it needs a connection, tried again every kPictureRetrySeconds
    // while the question is on screen. The game screen holds the countdown while it waits.
    enum class PictureWait { None, Coming, Unavailable };
    static constexpr float kPictureRetrySeconds = 3;
    static constexpr const char* kPictureUnavailableKey = "The picture needs an internet connection.";
    PictureWait WaitingForPicture() const { return pictureWait; }
    Engine::Text* TextPictureWait() const { return parts.textPictureWait.get(); }

    State CurrentState() const { return currentState; }
    void SetCurrentState(State state) {
        currentState = state;
        if (state == State::Normal) timeUp = false;
    }
    // The wrong card of a question that ran out of time says so instead of "Wrong"; back to
    // Normal forgets it.
    void SetTimeUp(bool value) { timeUp = value; }
    bool TimeUp() const { return timeUp; }

    void UpdateUI(bool immediate);
    void ForceUpdateUI();

    const Core::Question& ShownQuestion() const { return question; }
    bool HasPicture() const { return !question.info.image.empty(); }
    Engine::Text* TextContent() const { return parts.textContent.get(); }
    Engine::Text* TextIndex() const { return parts.textIndex.get(); }
    Engine::Text* TextMessage() const { return parts.textMessage.get(); }
    Engine::Image* ImageMovie() const { return parts.imageMovie.get(); }
    Engine::GameObject* ImageBorder() const { return parts.imageBorder.get(); }

    // The question text as play shows it: every blank "{n}" becomes "____", and the spaces
    // of a line holding an equation ("=") become no-break spaces.
    static std::string DisplayText(const std::string& text);

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    bool TakeQuestion();
    void AwaitPicture(const std::string& name);
    bool StartPictureFetch(const std::string& name);
    void ShowPictureWait();
    Engine::Routine RetryPicture(std::string name);

    State currentState = State::Normal;
    bool timeUp = false;
    Parts parts;
    std::array<Engine::SpritePtr, 6> sprites{};
    Engine::Sequence sequence;
    Core::Question question;
    float pictureScale = 1;
    std::array<Engine::Color, 2> messageColors{Engine::Color::White(), Engine::Color::White()};
    PictureWait pictureWait = PictureWait::None;
    std::string awaitedPicture;
};

}  // namespace Brindle::UI::Game
