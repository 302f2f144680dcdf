#pragma once
// The one-time rate prompt: offered when the game screen opens on the fourth or a later
// level of a tag in the normal mode, once in the player's life (counted from the moment it
// is opened, whatever the player then does). The ad policy reads the record too.
#include "game/GameMode.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Strategy::Rate {

class RateManager {
public:
    RateManager() = default;
    RateManager(const RateManager&) = delete;
    RateManager& operator=(const RateManager&) = delete;

    // The prompt has been shown (rate record).
    bool IsRateShown() const;
    // The tag's current level index is ConstValue::showRateUnlockLevel or more, the mode is Normal and the prompt
    // was never shown.
    bool CheckRate(Category::TagType tagType, GameMode mode) const;
    // Records the prompt as shown, then opens it.
    void ShowRate();
};

}  // namespace Brindle::Strategy::Rate
