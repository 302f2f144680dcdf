#pragma once
// A question as the win screen reviews it, with its answer: blanks and box symbols are
// filled in with the answer in colour, other questions get the answer on a line of its own.
// A text that fits only at a very small size is shown larger and the card scrolls instead.
#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "Runtime/Core/Question.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "game/Tools/LabelStyle.h"
#include "game/Tools/Palette.h"
#include "game/UI/Game/TextImageReplace.h"

namespace Brindle::UI::Game {

class QuestionPanel : public GameFramework::GameFrameworkBehaviour {
public:
    // A text that does not fit at the smallest readable size keeps that size and scrolls.
    static constexpr int kReadableSize = Tools::LabelStyle::kMinReadableSize;
    // A question's picture: inside its frame by this much, and at most this tall.
    static constexpr float kPicturePadding = 14;
    static constexpr float kPictureMaxHeight = 440;
    static constexpr Engine::Color kBoxColor = Tools::Palette::Coral;
    static constexpr Engine::Color kBlankColor = Tools::Palette::Lime;

    // The layout's parts, handed over by the template in one call and checked on initialise.
    // imageLayout is the picture's frame (hidden for a question without one), textIndex the
    // "Question n/m" line above the card's text.
    struct Parts {
        Engine::Ref<Engine::ScrollRect> subScrollPanel;
        Engine::Ref<Engine::GameObject> viewport;
        Engine::Ref<Engine::GameObject> content;
        Engine::Ref<Engine::Text> textQuestion;
        Engine::Ref<Engine::Text> textAnswer;
        Engine::Ref<Engine::GameObject> imageLayout;
        Engine::Ref<Engine::Image> imageMovie;
        Engine::Ref<TextImageReplace> textImageReplace;
        Engine::Ref<Engine::Text> textIndex;
        template <typename V>
        void Fields(V& v) {
            v("subScrollPanel", subScrollPanel);
            v("viewport", viewport);
            v("content", content);
            v("textQuestion", textQuestion);
            v("textAnswer", textAnswer);
            v("imageLayout", imageLayout);
            v("imageMovie", imageMovie);
            v("textImageReplace", textImageReplace);
            v("textIndex", textIndex);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }

    void SetQuestion(const Core::Question& question);
    // "Question n/m", counted from 1.
    void SetIndex(int index, int count);
    // The card scrolls only when its content is taller than its window.
    void CheckLayout();

    // The question text with its blanks (and box symbols) filled in with the answer; empty
    // for a question of the plain form.
    static std::string FilledText(const Core::Question& question);

    Engine::Text* TextQuestion() const { return parts.textQuestion.get(); }
    Engine::Text* TextAnswer() const { return parts.textAnswer.get(); }
    Engine::GameObject* ImageLayout() const { return parts.imageLayout.get(); }
    Engine::Image* ImageMovie() const { return parts.imageMovie.get(); }
    Engine::ScrollRect* SubScrollPanel() const { return parts.subScrollPanel.get(); }

protected:
    void OnInitialize() override;

private:
    Engine::Routine FitFont();

    Parts parts;
    Engine::RoutineHandle fitting;
};

}  // namespace Brindle::UI::Game
