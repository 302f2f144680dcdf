#pragma once
// Which tutorial lessons the player has been shown. The lessons themselves come with the guide.
#include "game/Strategy/Guide/GuideType.h"

namespace Brindle::Strategy::Guide {

class GuideManager {
public:
    GuideManager() = default;
    GuideManager(const GuideManager&) = delete;
    GuideManager& operator=(const GuideManager&) = delete;

    bool IsGuideComplete(GuideType type) const;
    // Records the lesson as shown (once).
    void GuideComplete(GuideType type);
};

}  // namespace Brindle::Strategy::Guide
