/*
 * Loads the question texts from two JSON files into plain structs and looks them up by id, key and
 * language. Load fills the prompts, word problems, geometry questions and units in one go, and the
 * lookup methods then hand out references into that data. Those references stay valid only while
 * the QuestionTexts object lives and its containers are not changed.
 */
#include "tools/content/QuestionTexts.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace ContentTool {
namespace {

// Parse errors are thrown again with the path in front, as the parser's own message does not say
// which file was read.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

PerLanguage ReadPerLanguage(const nlohmann::json& j) {
    PerLanguage out;
    for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = it.value().get<std::string>();
    return out;
}

}  // namespace

QuestionTexts QuestionTexts::Load(const std::string& dir) {
    QuestionTexts t;
    const auto prompts = ReadJson(dir + "/prompts.json");
    for (auto it = prompts.begin(); it != prompts.end(); ++it) t.prompts[it.key()] = ReadPerLanguage(it.value());

    const auto words = ReadJson(dir + "/words.json");
    // Fields are read with at(), so a missing one throws instead of silently keeping the struct's
    // default, such as difficulty 2.
    for (const auto& w : words.at("word")) {
        WordTemplate wt;
        wt.id = w.at("id").get<std::string>();
        wt.difficulty = w.at("difficulty").get<int>();
        wt.check = w.at("check").get<std::string>();
        wt.text = ReadPerLanguage(w.at("text"));
        t.words.push_back(std::move(wt));
    }
    for (const auto& g : words.at("geometry")) {
        GeometryTemplate gt;
        gt.id = g.at("id").get<std::string>();
        gt.difficulty = g.at("difficulty").get<int>();
        gt.picture = g.at("picture").get<std::string>();
        gt.slots = g.at("slots").get<std::vector<std::string>>();
        gt.check = g.at("check").get<std::string>();
        gt.suffix = g.at("suffix").get<std::string>();
        gt.text = ReadPerLanguage(g.at("text"));
        t.geometry.push_back(std::move(gt));
    }
    const auto& units = words.at("units");
    for (auto it = units.begin(); it != units.end(); ++it) t.units[it.key()] = ReadPerLanguage(it.value());
    return t;
}

// Searches in file order, so the first of two entries with the same id wins. An unknown id throws.
const WordTemplate& QuestionTexts::Word(const std::string& id) const {
    for (const auto& w : words)
        if (w.id == id) return w;
    throw std::runtime_error("no word problem " + id);
}

const GeometryTemplate& QuestionTexts::Geometry(const std::string& id) const {
    for (const auto& g : geometry)
        if (g.id == id) return g;
    throw std::runtime_error("no geometry question " + id);
}

// at() throws std::out_of_range for an unknown key or language; a caller that is unsure has to
// check with count() first.
const std::string& QuestionTexts::Prompt(const std::string& key, const std::string& language) const {
    return prompts.at(key).at(language);
}

const std::string& QuestionTexts::Unit(const std::string& symbol, const std::string& language) const {
    return units.at(symbol).at(language);
}

}  // namespace ContentTool
