#pragma once
// The question generator: every level collection of one language, from a seed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/LevelCollection.h"
#include "tools/content/QuestionTexts.h"

namespace ContentTool {

// A geometry figure, drawn once per name and shared by every language.
struct PictureSpec {
    std::string kind;
    std::vector<int> params;
    bool operator==(const PictureSpec&) const = default;
};
using PictureSet = std::map<std::string, PictureSpec>;

std::string PictureName(const PictureSpec& spec);

// The collection of one language and tag. Deterministic in (seed, language, tag).
Brindle::Core::LevelCollection GenerateCollection(const QuestionTexts& texts, const std::string& language,
                                                  const std::string& tag, std::uint64_t seed,
                                                  PictureSet& pictures);

}  // namespace ContentTool
