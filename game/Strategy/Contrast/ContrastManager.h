#pragma once
// The A/B contrast groups: drawn once per installation into the contrast record.
#include <cstdint>
#include <memory>
#include <string>

#include "GameFramework/Runtime/Storage/Path.h"
#include "game/Strategy/Category/TagType.h"
#include "game/Strategy/Contrast/QuestionCategoryManager.h"

namespace Brindle::Strategy::Contrast {

class ContrastManager {
public:
    // Creates its question-category manager; resolves the view paths of the storage.
    ContrastManager();
    ~ContrastManager();
    ContrastManager(const ContrastManager&) = delete;
    ContrastManager& operator=(const ContrastManager&) = delete;

    QuestionCategoryManager& QuestionCategory() { return *questionCategoryManager; }

    // Draws the groups at the first start after installation; later starts change nothing.
    void Initialize();

    // baseDirectory followed by paths: no group has variants of its own.
    GameFramework::Storage::PathParts GetResourcePath(bool isLevel, const std::string& baseDirectory,
                                                      const std::string& baseContrastDirectory,
                                                      const GameFramework::Storage::PathParts& paths) const;

    template <typename Source>
    void LogFullAds(Source) const {}
    template <typename Source>
    void LogVideoAds(Source) const {}
    void LogLevelPassed(std::int32_t /*levelIndex*/, std::int32_t /*questionIndex*/, Category::TagType /*tag*/) const {}

private:
    std::unique_ptr<QuestionCategoryManager> questionCategoryManager;
};

}  // namespace Brindle::Strategy::Contrast
