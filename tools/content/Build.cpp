/*
 * Builds the game's resource tree from the content directory. Collections are generated in
 * parallel, one thread per language, while level counts and needed pictures are gathered under a
 * mutex; once the threads are joined, the pictures, the configuration, the texts, the art, the
 * audio and the fonts are written in turn. The configuration has to wait for the counts, and the
 * pictures for the merged set. ReadBytes and WriteBytes do the file access and throw on failure.
 * The server files are a separate, smaller build.
 */
#include "tools/content/Build.h"
#include "tools/content/Promotion.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <nlohmann/json.hpp>

#include "Runtime/Core/LevelCollectionJson.h"
#include "Runtime/Core/SafetyUtils.h"
#include "tools/content/Art.h"
#include "tools/content/Audio.h"
#include "tools/content/Catalogue.h"
#include "tools/content/Generator.h"
#include "tools/content/Pictures.h"
#include "tools/content/QuestionTexts.h"

namespace ContentTool {

namespace fs = std::filesystem;
using Brindle::Core::SafetyUtils;

void WriteBytes(const std::string& path, const std::string& bytes) {
    // A directory that already exists is no error here, so the language threads can write below
    // the same parents.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Returns the bytes unchanged, without newline conversion. An empty file gives an empty string,
// while one that cannot be opened throws.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {

// `counts` maps language to tag to number of levels, and must hold each pair from the two tables:
// `at` throws on a gap rather than writing a zero.
std::string ConfigJson(const std::map<std::string, std::map<std::string, int>>& counts) {
    nlohmann::ordered_json languages = nlohmann::ordered_json::array();
    for (const auto& l : kLanguages) {
        nlohmann::ordered_json tags = nlohmann::ordered_json::array();
        for (const auto& t : kTags)
            tags.push_back({{"tag", t.name}, {"count", counts.at(std::string(l.name)).at(std::string(t.name))}});
        languages.push_back({{"language info",
                              {{"language", l.name},
                               {"english name", l.name},
                               {"display name", l.displayName},
                               {"two letter ISO language name", l.iso},
                               {"is right to left", false}}},
                             {"level config", {{"regions", {{{"region", "Normal"}, {"tags", tags}}}}}}});
    }
    static const int gems[] = {20, 30, 40, 60, 80, 100, 150};
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    // Days count from 1 but the table from 0, so day 3 gets gems[2], which is 40. The table needs
    // an entry for each day up to the reset day.
    for (int d = 0; d < 7; ++d)
        days.push_back({{"type", "Day" + std::to_string(d + 1)}, {"day", d + 1}, {"gem count", gems[d]}});
    nlohmann::ordered_json doc;
    doc["localization"] = {{"default language", "English"}, {"language list", languages}};
    doc[""] = {{"daily reward", {{"reset day", 7}, {"daily reward list", days}}}};
    return doc.dump(2);
}

void WriteLocalization(const std::string& contentDir, const std::string& outDir) {
    for (const auto& l : kLanguages) {
        const std::string src = contentDir + "/localization/" + std::string(l.name) + ".json";
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(ReadBytes(src));
        // Only this member is copied; anything else in the source file stays out of the output.
        if (!j.contains("localization")) throw std::runtime_error(src + " has no \"localization\" member");
        nlohmann::ordered_json out;
        out["localization"] = j.at("localization");
        WriteBytes(outDir + "/Brindle/Localizations/Texts/" + std::string(l.name) + ".json", out.dump(2) + "\n");
    }
}

}  // namespace

std::string BuildResources(const BuildOptions& o) {
    const QuestionTexts texts = QuestionTexts::Load(o.contentDir + "/questions");
    std::map<std::string, std::map<std::string, int>> counts;
    PictureSet pictures;
    std::mutex mutex;
    long long questions = 0;
    std::vector<std::string> failures;

    // One worker per language; every collection has its own random stream, so the
    // result does not depend on the order in which they finish.
    std::vector<std::thread> workers;
    for (const auto& l : kLanguages) {
        // The name is copied into the thread because the loop variable moves on. The rest is
        // captured by reference, which holds only because the threads are joined before those
        // locals go away.
        workers.emplace_back([&, language = std::string(l.name)] {
            try {
                PictureSet local;
                std::map<std::string, int> localCounts;
                long long localQuestions = 0;
                for (const auto& t : kTags) {
                    // Pictures go into the thread's own set, so generation runs without the lock.
                    const auto c = GenerateCollection(texts, language, std::string(t.name), o.seed, local);
                    int levels = 0;
                    for (const auto& ch : c.chapters) {
                        levels += static_cast<int>(ch.levels.size());
                        for (const auto& lv : ch.levels) localQuestions += static_cast<long long>(lv.questions.size());
                    }
                    // The count is of levels over all chapters, not of questions: chapters with 10
                    // and 12 levels give 22.
                    localCounts[std::string(t.name)] = levels;
                    WriteBytes(o.outDir + "/" + LevelResourcePath(language, t.name) + ".bytes",
                               Brindle::Core::LevelCollectionJson::PackLevelCollectionData(c, o.password));
                }
                // Results are merged once per language, after its last collection, so a language
                // that fails adds nothing to the totals.
                std::lock_guard<std::mutex> lock(mutex);
                counts[language] = std::move(localCounts);
                // A picture name already present keeps its first entry, so one needed by several
                // languages is drawn once.
                pictures.insert(local.begin(), local.end());
                questions += localQuestions;
            } catch (const std::exception& e) {
                // The lock taken in the try block was released by unwinding, so taking it again
                // here cannot deadlock.
                std::lock_guard<std::mutex> lock(mutex);
                failures.push_back(language + ": " + e.what());
            }
        });
    }
    // All threads are joined before the throw; destroying one that is still joinable would
    // terminate the process. Only the failure recorded first is reported.
    for (auto& w : workers) w.join();
    if (!failures.empty()) throw std::runtime_error(failures.front());

    // Pictures are shared by every language.
    for (const auto& [name, spec] : pictures) {
        const auto webp = DrawPictureWebp(spec);
        const auto cipher = SafetyUtils::Encrypt(webp, o.password);
        WriteBytes(o.outDir + "/Brindle/Images/" + name + ".bytes",
                   std::string(reinterpret_cast<const char*>(cipher.data()), cipher.size()));
    }

    // Cairo's text drawing keeps font caches for the life of the process; release them so
    // that leak checking sees a clean exit.
    cairo_debug_reset_static_data();
    FcFini();

    WriteBytes(o.outDir + "/Brindle/Configs/Config.bytes", SafetyUtils::Encrypt(ConfigJson(counts), o.password));
    WriteLocalization(o.contentDir, o.outDir);
    const std::string art = BuildArt(o.contentDir, o.outDir);
    const std::string audio = BuildAudio(o.outDir);
    CopyFonts(o.outDir);

    std::ostringstream summary;
    summary << "build: " << kLanguages.size() * kTags.size() << " collections, " << questions << " questions, "
            << pictures.size() << " pictures; " << art << "; " << audio;
    return summary.str();
}

// Writes the update description with an empty type list and the given id, then runs BuildPromotion
// on the same directory and appends its summary.
std::string BuildServer(const std::string& outDir, const std::string& appId) {
    nlohmann::ordered_json update;
    update["Update"] = {{"Type", nlohmann::ordered_json::array()}, {"NewAppID", appId}};
    const std::string path = outDir + "/WordServer/quillet.json";
    WriteBytes(path, update.dump(2) + "\n");
    return "server: " + path + "; " + BuildPromotion(outDir);
}

}  // namespace ContentTool
