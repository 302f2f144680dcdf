#pragma once
// The streak bar: a fill from the group's start to its last threshold and the three small
// gift boxes at the thresholds. It works on its own copy of the snapshot group, taken when
// it is built and again on UpdateGroupCache, so it can show the old group until the screen
// has paid the gift that moves on to the next one.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/UI/Result/GiftBox.h"
#include "game/UI/Result/WinningStreakGiftBox.h"

namespace Brindle::UI::Result {

class WinningStreakProgress : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr int kBoxCount = 3;
    static constexpr float kDuration = 0.75f;
    // The fill right after a group change: a sliver, so the bar never looks empty.
    static constexpr float kMinimumFill = 0.02f;
    static constexpr float kGiftBoxScale = 0.29f;

    using BoxTemplate = std::function<WinningStreakGiftBox*(Engine::GameObject* parent)>;
    using GiftBoxTemplate = std::function<GiftBox*(Engine::GameObject* parent)>;

    // Layout references: the bar (boxes are placed along its width), its fill, where the small
    // boxes go, and the templates of a small box and of the big gift box.
    // The layout's parts, handed over by the template in one call and checked on initialise:
    // the bar, its fill and the object the boxes are built under.
    struct Parts {
        Engine::Ref<Engine::GameObject> bar;
        Engine::Ref<Engine::Image> fill;
        Engine::Ref<Engine::GameObject> boxParent;
        template <typename V>
        void Fields(V& v) {
            v("bar", bar);
            v("fill", fill);
            v("boxParent", boxParent);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    void SetBoxTemplate(BoxTemplate value) { boxTemplate = std::move(value); }
    void SetGiftBoxTemplate(GiftBoxTemplate value) { giftBoxTemplate = std::move(value); }

    // Animates the boxes to their places (updateBox) and the fill to the snapshot count; the
    // fill's end marks a reached box (check). Returns the seconds it takes.
    float UpdateUI(bool updateBox, bool check);
    void UpdateGroupCache();
    // Boxes below the count are waiting, the others opened.
    void UpdateState();
    void CheckCanCollect();
    // The box whose threshold is the count; -1 when none.
    int FindCanCollect() const;
    // A big gift box on the reached box, under `parent`; null when no box is reached.
    GiftBox* ShowGiftBox(Engine::GameObject* parent);

    // State, for tests.
    const std::vector<std::int32_t>& GroupCache() const { return uiGroupCache; }
    WinningStreakGiftBox* Box(int i) const { return boxes[static_cast<std::size_t>(i)].get(); }
    float FillAmount() const { return parts.fill->fillAmount(); }
    // The fill the count stands for in the cached group.
    float TargetFill() const;

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    static std::int32_t Count();
    float BoxX(int i) const;
    void PlaceBoxes(bool immediate);

    Parts parts;
    BoxTemplate boxTemplate;
    GiftBoxTemplate giftBoxTemplate;
    std::vector<std::int32_t> uiGroupCache;
    std::array<Engine::Ref<WinningStreakGiftBox>, kBoxCount> boxes;
    Engine::Sequence boxSequence;
    Engine::Tween fillTween;
};

}  // namespace Brindle::UI::Result
