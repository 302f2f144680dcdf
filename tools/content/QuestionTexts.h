#pragma once
// The language side of the questions, read from content/questions: prompts, word-problem and
// geometry texts with their checkable forms, and the unit names.
#include <map>
#include <string>
#include <vector>

namespace ContentTool {

using PerLanguage = std::map<std::string, std::string>;  // language name -> text

struct WordTemplate {
    std::string id;
    int difficulty = 2;
    std::string check;  // checkable form over the slots a, b, c
    PerLanguage text;
};

struct GeometryTemplate {
    std::string id;
    int difficulty = 1;
    std::string picture;             // picture kind; the picture name carries the slot values
    std::vector<std::string> slots;  // in the order of the picture name
    std::string check;
    std::string suffix;  // unit written after every option
    PerLanguage text;
};

struct QuestionTexts {
    std::map<std::string, PerLanguage> prompts;
    std::vector<WordTemplate> words;
    std::vector<GeometryTemplate> geometry;
    std::map<std::string, PerLanguage> units;  // unit symbol -> plural name

    // Reads <dir>/prompts.json and <dir>/words.json; throws std::runtime_error.
    static QuestionTexts Load(const std::string& dir);

    const WordTemplate& Word(const std::string& id) const;
    const GeometryTemplate& Geometry(const std::string& id) const;
    const std::string& Prompt(const std::string& key, const std::string& language) const;
    const std::string& Unit(const std::string& symbol, const std::string& language) const;
};

}  // namespace ContentTool
