#pragma once
// One tab of the level map's navigation strip: the range of a hundred levels ("101-200", the
// last tab up to the map's last level), coloured by whether it is reached and whether it is the
// current tab.
#include <array>
#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"

namespace Brindle::UI::Level {

class NavigationScrollArea;

class NavigationItem : public GameFramework::GameFrameworkBehaviour {
public:
    enum class State { Lock = 0, Unlock = 1 };
    struct Data {
        State state = State::Lock;
        // From 0.
        int index = 0;
        bool isCurrent = false;
        bool operator==(const Data&) const = default;
    };

    // Layout references.
    void SetText(Engine::Text* t) { text = t; }
    // 0 unlocked, 1 locked, 2 current.
    void SetColors(std::array<Engine::Color, 3> values) { colors = values; }
    void SetNavigationScrollArea(NavigationScrollArea* area);

    const Data& GetData() const { return data; }
    Engine::Text* Text() const { return text.get(); }
    // The colour the tab shows (or is on its way to).
    Engine::Color TargetColor() const;

    // The label of tab `index` on a map of `levelCount` levels; a map without levels still
    // names its one tab's hundred.
    static std::string RangeText(int index, int levelCount);

    // The first fill sets the colour at once; later changes animate.
    void UpdateData(const Data& value, bool immediate);

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Text> text;
    std::array<Engine::Color, 3> colors{Engine::Color::White(), Engine::Color::White(), Engine::Color::White()};
    Data data;
    Engine::Ref<NavigationScrollArea> navigationScrollArea;
    Engine::Sequence sequence;
};

}  // namespace Brindle::UI::Level
