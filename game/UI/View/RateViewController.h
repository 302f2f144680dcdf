#pragma once
// The rate prompt: five stars to tap and a rate button. Without a star the stars shake;
// five stars open this game's store page (the prompt stays); fewer just close it. "Later"
// and Back close it too.
#include <array>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::View {

class RateViewController : public PopupViewController {
public:
    static constexpr int kStarCount = 5;
    // The shake: left, right, back to the middle.
    static constexpr float kShakeOffset = 10;
    static constexpr float kShakeOut = 0.067f;
    static constexpr float kShakeAcross = 0.133f;

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        // The lit picture of each star, and the row that shakes.
        std::array<Engine::Ref<Engine::GameObject>, kStarCount> stars;
        Engine::Ref<Engine::GameObject> layout;

        template <typename V>
        void Fields(V& v) {
            v("stars", stars);
            v("layout", layout);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    int RateScore() const { return rateScore; }
    bool IsPlaying() const { return isPlaying; }
    // Star i (from 0) shows lit.
    bool IsStarLit(int index) const;

    // Bound in the layout.
    void OnClickStar(int index);
    void OnClickRate();
    void OnClickLater() { OnClickClose(); }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void UpdateStar();
    void Shake();

    Parts parts;
    Engine::Sequence shake;
    int rateScore = 0;
    bool isPlaying = false;
};

}  // namespace Brindle::UI::View
