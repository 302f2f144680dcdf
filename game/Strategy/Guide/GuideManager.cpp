/*
 * Picks the tutorial lesson due for a level and question, opens its popup and keeps the stored
 * list of finished lessons. CheckGuide only chooses; the caller passes the result to ShowGuide,
 * and the lesson stays due until GuideComplete records it.
 */
#include "game/Strategy/Guide/GuideManager.h"

#include <algorithm>
#include <optional>

#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"
#include "game/IUIService.h"

namespace Brindle::Strategy::Guide {

bool GuideManager::IsGuideComplete(GuideType type) const {
    auto& done = SystemManager::Storage()->UserData().Guide().GuideComplted();
    return std::find(done.begin(), done.end(), type) != done.end();
}

void GuideManager::GuideComplete(GuideType type) {
    auto& done = SystemManager::Storage()->UserData().Guide().GuideComplted();
    if (std::find(done.begin(), done.end(), type) == done.end()) done.push_back(type);
}

// The order in each list is the priority: on level 0, question 0, QuestionAndOptions comes first
// and Time only once that is done. Levels 1 and 2 ignore the question index.
bool GuideManager::CheckGuide(Category::TagType tagType, GameMode mode, std::int32_t questionIndex, GuideType& type) {
    type = GuideType::AddTimeItem;
    const std::int32_t level = SystemManager::Player()->GetLevelData(tagType, mode).CurrentLevel();
    auto firstDue = [this](std::initializer_list<GuideType> lessons) -> std::optional<GuideType> {
        for (GuideType lesson : lessons) {
            if (!IsGuideComplete(lesson)) return lesson;
        }
        return std::nullopt;
    };
    std::optional<GuideType> due;
    if (level == 1) due = firstDue({GuideType::HintItem});
    else if (level == 2) due = firstDue({GuideType::AddTimeItem});
    else if (level == 0 && questionIndex == 0) due = firstDue({GuideType::QuestionAndOptions, GuideType::Time});
    else if (level == 0 && questionIndex == 1) due = firstDue({GuideType::Time, GuideType::Question});
    if (!due) return false;
    // The flag is used up only when a lesson is really due. The skipped lesson is not recorded, so
    // the next matching call returns it.
    if (cancelNextGuide) {
        cancelNextGuide = false;
        return false;
    }
    type = *due;
    return true;
}

void GuideManager::ShowGuide(GuideType type, const std::vector<Engine::Ref<Engine::GameObject>>& transforms) {
    // Stored before the view opens, so the getters already answer for this lesson.
    guideTransforms = transforms;
    currentGuideType = type;
    SystemManager::UIService()->EnterView(UI::View::ViewType::Guide, false);
}

}  // namespace Brindle::Strategy::Guide
