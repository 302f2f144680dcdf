#pragma once
// Draws a progress bar's fill as a rounded bar of its own: the bar's width follows the fill
// amount of the progress bar's mask image (which itself stays invisible), never narrower
// than its height so the round ends keep their shape.
#include "GameFramework/Runtime/UI/ProgressBar.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Brindle::UI::View {

class ProgressBarFill : public Engine::Component {
public:
    void SetProgressBar(GameFramework::UI::ProgressBar* bar) { progressBar = bar; }
    // The width at progress 1.
    void SetFullWidth(float width) { fullWidth = width; }

    // Brings the width up to date (also run every frame).
    void Apply();

    // A whole bar named "Bar" under `parent`: its background, the invisible mask that the
    // returned progress bar drives, and the rounded fill in `fillSprite` that follows it.
    static GameFramework::UI::ProgressBar* BuildBar(Engine::GameObject* parent, Engine::Vec2 anchor, Engine::Vec2 size,
                                                    Engine::Vec2 position, const char* fillSprite);

protected:
    void Update() override { Apply(); }

private:
    Engine::Ref<GameFramework::UI::ProgressBar> progressBar;
    float fullWidth = 0;
    float shown = -1;
};

}  // namespace Brindle::UI::View
