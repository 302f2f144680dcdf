#pragma once
// The tools away from the game screen: the number typed in adds gems or unlocks levels up
// to that level.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "game/Test/NumberInputField.h"

namespace Brindle::Test {

class MainViewTest : public Engine::Component {
public:
    static constexpr const char* kName = "MainViewTest";
    static MainViewTest* Build(Engine::GameObject* parent);

    void OnClickGem();
    void OnClickLevel();

    NumberInputField* inputField = nullptr;
    Engine::Button* buttonGem = nullptr;
    Engine::Button* buttonLevel = nullptr;
};

}  // namespace Brindle::Test
