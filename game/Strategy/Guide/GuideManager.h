#pragma once
// Which tutorial lessons are due and which the player has seen. A lesson counts as done
// once its popup has been fully shown (the popup records it), so a lesson whose popup never
// came is still due.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/GameMode.h"
#include "game/Strategy/Category/TagType.h"
#include "game/Strategy/Guide/GuideType.h"

namespace Brindle::Strategy::Guide {

class GuideManager {
public:
    GuideManager() = default;
    GuideManager(const GuideManager&) = delete;
    GuideManager& operator=(const GuideManager&) = delete;

    bool IsGuideComplete(GuideType type) const;
    // Records the lesson as seen (once).
    void GuideComplete(GuideType type);

    // The item's tap shows the item's lesson instead of using the item.
    bool CheckItemButtonClick(GuideType type) const { return !IsGuideComplete(type); }
    // The home screen's tag area may point at a tag's difficulty edit button.
    bool CheckCategoryEdit() const { return !IsGuideComplete(GuideType::CategoryEdit); }
    // The lesson due at this question of the tag's current level; false (type AddTimeItem)
    // when none is. A due lesson is skipped once after CancelNextGuide was set.
    bool CheckGuide(Category::TagType tagType, GameMode mode, std::int32_t questionIndex, GuideType& type);
    // Keeps the lesson and the elements it lifts and opens the lesson popup.
    void ShowGuide(GuideType type, const std::vector<Engine::Ref<Engine::GameObject>>& guideTransforms);

    GuideType CurrentGuideType() const { return currentGuideType; }
    bool CancelNextGuide() const { return cancelNextGuide; }
    void SetCancelNextGuide(bool value) { cancelNextGuide = value; }
    const std::vector<Engine::Ref<Engine::GameObject>>& GuideTransforms() const { return guideTransforms; }

private:
    GuideType currentGuideType = GuideType::AddTimeItem;
    bool cancelNextGuide = false;
    std::vector<Engine::Ref<Engine::GameObject>> guideTransforms;
};

}  // namespace Brindle::Strategy::Guide
