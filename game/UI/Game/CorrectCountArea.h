#pragma once
// The right/wrong counter of the game screen: two badges that slide in from the screen's
// edges with the right and wrong answers so far and a bar each (full at ten).
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"

namespace Brindle::UI::Game {

class CorrectCountArea : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr float kBadgeX = 165;
    static constexpr float kBadgeY = -77;

    // Layout references. The badges are anchored to the left and right edges.
    void SetImageLeft(Engine::GameObject* o) { imageLeft = o; }
    void SetImageRight(Engine::GameObject* o) { imageRight = o; }
    void SetImageProgressLeft(Engine::Image* i) { imageProgressLeft = i; }
    void SetImageProgressRight(Engine::Image* i) { imageProgressRight = i; }
    void SetTextLeft(Engine::Text* t) { textLeft = t; }
    void SetTextRight(Engine::Text* t) { textRight = t; }

    void Show();
    void Hide();
    void ForceUpdateUI();

    Engine::GameObject* ImageLeft() const { return imageLeft.get(); }
    Engine::GameObject* ImageRight() const { return imageRight.get(); }
    Engine::Image* ProgressLeft() const { return imageProgressLeft.get(); }
    Engine::Image* ProgressRight() const { return imageProgressRight.get(); }
    Engine::Text* TextLeft() const { return textLeft.get(); }
    Engine::Text* TextRight() const { return textRight.get(); }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void MoveTo(float leftX, float rightX);

    Engine::Ref<Engine::GameObject> imageLeft;
    Engine::Ref<Engine::GameObject> imageRight;
    Engine::Ref<Engine::Image> imageProgressLeft;
    Engine::Ref<Engine::Image> imageProgressRight;
    Engine::Ref<Engine::Text> textLeft;
    Engine::Ref<Engine::Text> textRight;
    Engine::Sequence sequenceShow;
    float canvasWidth = 1080;
};

}  // namespace Brindle::UI::Game
