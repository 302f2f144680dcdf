#pragma once
// One difficulty of the tag on the difficulty screen: its label and example, and a tick that
// fills in when it is chosen. A press that would leave the tag without any difficulty is
// refused with a toast; any other press flips the tick and is announced.
#include <memory>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"

namespace GameFramework::Localization {
class LocalizationText;
}
namespace Engine {
class Text;
}
namespace Brindle::UI::Game {
class TextImageReplace;
}

namespace Brindle::UI::Category {

class DifficultyButton : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr float kTickDuration = 0.25f;
    static constexpr const char* kRefusedKey = "You need to choose at least one difficulty.";

    // Layout references.
    DifficultyButton* SetTextDifficulty(GameFramework::Localization::LocalizationText* value);
    DifficultyButton* SetTextContent(Engine::Text* value);
    DifficultyButton* SetTextImageReplace(Game::TextImageReplace* value);
    DifficultyButton* SetImageMark(Engine::Image* value);

    DifficultyButton* SetIndex(int value);
    DifficultyButton* SetSelect(bool value);
    int Index() const { return index; }
    bool Selected() const { return selected; }

    // The label, example and tick of this difficulty of the screen's tag.
    void UpdateUI();
    // Bound to the button.
    void OnClick();
    // (index, now selected), after the tick flipped.
    Engine::Event<int, bool>& OnSelectChanged() { return onSelectChanged; }

    // Empties the tick and, when selected, fills it in; shared with the screen's own option.
    static void PlayTick(Engine::Image* mark, Engine::Tween& sequence, bool selected, std::weak_ptr<const void> link);

protected:
    void OnDestroy() override;

private:
    Engine::Event<int, bool> onSelectChanged;
    Engine::Ref<GameFramework::Localization::LocalizationText> textDiffculty;
    Engine::Ref<Engine::Text> textContent;
    Engine::Ref<Game::TextImageReplace> textImageReplace;
    Engine::Ref<Engine::Image> imageMark;
    int index = 0;
    bool selected = false;
    Engine::Tween sequenceSelect;
};

}  // namespace Brindle::UI::Category
