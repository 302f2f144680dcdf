#pragma once
// Re-checks the built content: every question by its own evaluator, the option rules, the
// localization tables, the configuration against the collections, pictures and envelopes.
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/LevelCollection.h"
#include "tools/content/QuestionTexts.h"

namespace ContentTool {

class QuestionChecker {
public:
    explicit QuestionChecker(const QuestionTexts& texts) : texts_(texts) {}
    // Problems with one question, each as one line; empty when it is sound.
    std::vector<std::string> Check(const Brindle::Core::Question& question, const std::string& language) const;

private:
    std::vector<std::string> CheckMeaning(const Brindle::Core::Question& q, const std::string& language) const;
    const QuestionTexts& texts_;
};

using TextTable = std::map<std::string, std::string>;  // key -> text

// Same keys in every language as in English, no empty texts, the same positional
// placeholders as the English text.
std::vector<std::string> CheckLocalization(const std::map<std::string, TextTable>& tables);

// The configuration against the level counts of the collections (language -> tag -> levels).
std::vector<std::string> CheckConfiguration(const std::string& configJson,
                                            const std::map<std::string, std::map<std::string, int>>& levelCounts);

struct ValidationReport {
    int collections = 0;
    long long questions = 0;
    std::vector<std::string> errors;
    std::map<std::string, std::map<std::string, std::pair<int, int>>> counts;  // language -> tag -> (levels, questions)
};

ValidationReport ValidateTree(const std::string& dir, const QuestionTexts& texts, const std::string& password);

}  // namespace ContentTool
