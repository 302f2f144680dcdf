/*
 * Builds the game screen's tool row and forwards its two buttons to TestMethod.
 */
#include "game/Test/GameViewTest.h"

#include "game/Test/TestController.h"
#include "game/Test/TestMethod.h"

namespace Brindle::Test {

GameViewTest* GameViewTest::Build(Engine::GameObject* parent) {
    const auto row = TestController::BuildToolRow(kName, parent, "Hint");
    // The panel sits on the row's own root object, beside the controls it points to.
    auto* panel = row.root->AddComponent<GameViewTest>();
    panel->inputField = row.input;
    panel->buttonGem = row.gem;
    panel->buttonHint = row.second;
    panel->buttonGem->onClick.Add(panel, &GameViewTest::OnClickGem);
    panel->buttonHint->onClick.Add(panel, &GameViewTest::OnClickHint);
    return panel;
}

// The field is read at the click; an empty one passes 0.
void GameViewTest::OnClickGem() { TestMethod::UpdateCoin(inputField->Number()); }

void GameViewTest::OnClickHint() { TestMethod::Hint(); }

}  // namespace Brindle::Test
