/*
 * Builds the tool row used outside the game screen and wires both buttons to its one number field.
 */
#include "game/Test/MainViewTest.h"

#include "game/Test/TestController.h"
#include "game/Test/TestMethod.h"

namespace Brindle::Test {

MainViewTest* MainViewTest::Build(Engine::GameObject* parent) {
    const auto row = TestController::BuildToolRow(kName, parent, "Level");
    auto* panel = row.root->AddComponent<MainViewTest>();
    panel->inputField = row.input;
    panel->buttonGem = row.gem;
    panel->buttonLevel = row.second;
    panel->buttonGem->onClick.Add(panel, &MainViewTest::OnClickGem);
    panel->buttonLevel->onClick.Add(panel, &MainViewTest::OnClickLevel);
    return panel;
}

void MainViewTest::OnClickGem() { TestMethod::UpdateCoin(inputField->Number()); }

// The same number serves as gem amount or level, depending on the button; text that is no valid
// number arrives as 0.
void MainViewTest::OnClickLevel() { TestController::UnlockLevels(inputField->Number()); }

}  // namespace Brindle::Test
