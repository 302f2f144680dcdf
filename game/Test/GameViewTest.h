#pragma once
// The tools on the game screen: the number typed in adds gems; the hint removes a wrong
// option as the hint item does.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "game/Test/NumberInputField.h"

namespace Brindle::Test {

class GameViewTest : public Engine::Component {
public:
    static constexpr const char* kName = "GameViewTest";
    static GameViewTest* Build(Engine::GameObject* parent);

    void OnClickGem();
    void OnClickHint();

    NumberInputField* inputField = nullptr;
    Engine::Button* buttonGem = nullptr;
    Engine::Button* buttonHint = nullptr;
};

}  // namespace Brindle::Test
