#pragma once
// The debug overlay: the frame rate and a corner button always on top of the game, and
// behind the button the tool panel (the in-game log, a number and the tools that take it).
// Only the frame-rate chip, the button and the open panel take touches; the game beneath
// plays on. Nothing in the game creates it: a developer start does (Create).
#include <cstdint>
#include <string>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "engine/render/Text.h"

namespace Brindle::Test {

class TestController : public GameFramework::SingletonBehaviour<TestController> {
public:
    static constexpr const char* kName = "DebugOverlay";
    // Log lines the panel has room for; the log keeps more.
    static constexpr int kShownLogLines = 15;

    // Builds the overlay over everything on the game's canvas (the last child, drawn last).
    // Without the game's layers, or when it exists already, returns what there is.
    static TestController* Create();

    // One frame of `frameTime` seconds; true when the frame rate was just measured anew.
    bool CountFrame(float frameTime);
    // Frames per second over the last measured stretch; 0 until the first.
    double Fps() const { return fps; }
    const std::string& FpsText() const;

    bool PanelShown() const;
    void SetPanelShown(bool shown);
    void TogglePanel() { SetPanelShown(!PanelShown()); }

    // The number the tools take.
    std::int32_t Number() const { return number; }
    void SetNumber(std::int32_t value);
    void OnClickGem();
    void OnClickLevel();
    void OnClickHint();

    // The log view: while on, the panel's log follows the in-game log.
    bool LogEnabled() const { return enableLog; }
    void SetLogEnable(bool value);
    // The last kShownLogLines lines of the log, as the panel shows them.
    static std::string LogTail();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void RefreshLog();

    Engine::Text* textFps = nullptr;
    Engine::Text* textLog = nullptr;
    Engine::Text* textNumber = nullptr;
    Engine::GameObject* panel = nullptr;
    bool enableLog = true;
    bool logDirty = true;
    std::int32_t number = 10;
    int frame = 0;
    double time = 0;
    double fps = 0;
};

}  // namespace Brindle::Test
