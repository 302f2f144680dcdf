// brindle-content: builds, packs, inspects and validates the game's resources.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/SafetyUtils.h"
#include "engine/core/Settings.h"
#include "tools/content/Build.h"
#include "tools/content/QuestionTexts.h"
#include "tools/content/Validator.h"

#ifndef BRINDLE_CONTENT_DIR
// Fallback for builds that don't define it; being relative, it resolves against the current
// working directory.
#define BRINDLE_CONTENT_DIR "content"
#endif

namespace {

using Brindle::Core::SafetyUtils;
using namespace ContentTool;

// Returns the exit code so that callers can write `return Usage()`. 2 means a bad command line,
// while 1 means a failed command or validation errors.
int Usage() {
    std::cerr << "usage: brindle-content [--settings FILE] [--content DIR] COMMAND\n"
                 "  build --out DIR [--seed N]   write the whole resource tree\n"
                 "  server --out DIR [--app-id ID] write the game server's tree (no update rules)\n"
                 "  validate DIR                 check every resource\n"
                 "  inspect FILE                 print the JSON of a text envelope\n"
                 "  inspect --bytes FILE OUT     write the plain bytes of a byte envelope\n"
                 "  pack --text IN OUT           write a text envelope\n"
                 "  pack --bytes IN OUT          write a byte envelope\n";
    return 2;
}

// These two copy byte for byte, zero bytes included. They matter because SafetyUtils picks the
// envelope kind by argument type: a string gives the text form, a byte vector the byte form.
std::vector<std::uint8_t> AsVector(const std::string& s) { return {s.begin(), s.end()}; }
std::string AsString(const std::vector<std::uint8_t>& v) { return {v.begin(), v.end()}; }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string contentDir = BRINDLE_CONTENT_DIR;
    // Global options come first.
    while (!args.empty() && (args[0] == "--settings" || args[0] == "--content")) {
        // An option given last has no value to read, so this check must precede any use of
        // args[1].
        if (args.size() < 2) return Usage();
        if (args[0] == "--settings" && !Engine::Settings::LoadFile(args[1])) {
            std::cerr << "cannot read settings " << args[1] << "\n";
            return 1;
        }
        if (args[0] == "--content") contentDir = args[1];
        // Drops the option and its value, so args[0] is the next option or the command: `--content
        // c build --out d` becomes `build --out d`. A repeated --content keeps the last value.
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage();
    // Fetched after the loop, once any settings file has been loaded.
    const std::string password = SafetyUtils::SecretKey();
    try {
        const std::string cmd = args[0];
        if (cmd == "build") {
            BuildOptions o;
            o.contentDir = contentDir;
            o.password = password;
            // Starts at 1 because args[0] is the command. `++i` consumes the value, so in `build
            // --out d --seed 7` i visits 1 and 3. A seed that is not a number makes stoull throw,
            // which ends in exit code 1 rather than the usage text.
            for (std::size_t i = 1; i < args.size(); ++i) {
                if (args[i] == "--out" && i + 1 < args.size()) o.outDir = args[++i];
                else if (args[i] == "--seed" && i + 1 < args.size()) o.seed = std::stoull(args[++i]);
                else return Usage();
            }
            // Catches both a missing --out and an empty value.
            if (o.outDir.empty()) return Usage();
            std::cout << BuildResources(o) << "\n";
            return 0;
        }
        if (cmd == "server") {
            std::string out;
            std::string appId;
            for (std::size_t i = 1; i < args.size(); ++i) {
                if (args[i] == "--out" && i + 1 < args.size()) out = args[++i];
                else if (args[i] == "--app-id" && i + 1 < args.size()) appId = args[++i];
                else return Usage();
            }
            if (out.empty()) return Usage();
            std::cout << BuildServer(out, appId) << "\n";
            return 0;
        }
        // The argument count is part of the condition, so a wrong count falls through to the usage
        // text at the end.
        if (cmd == "validate" && args.size() == 2) {
            // Question texts come from the content directory, while the tree being checked is the
            // command's own argument.
            const auto texts = QuestionTexts::Load(contentDir + "/questions");
            const auto report = ValidateTree(args[1], texts, password);
            for (const auto& e : report.errors) std::cout << e << "\n";
            std::cout << "validate: " << report.collections << " collections, " << report.questions << " questions, "
                      << report.errors.size() << " errors\n";
            // Validation errors give exit code 1, so scripts can stop on them.
            return report.errors.empty() ? 0 : 1;
        }
        if (cmd == "inspect" && args.size() == 2) {
            const std::string plain = SafetyUtils::Decrypt(ReadBytes(args[1]), password);
            // ordered_json keeps the keys in file order. Text that is not JSON throws and is
            // reported by the handler below.
            std::cout << nlohmann::ordered_json::parse(plain).dump(2) << "\n";
            return 0;
        }
        // Four arguments tell this form apart from the two-argument `inspect FILE`.
        if (cmd == "inspect" && args.size() == 4 && args[1] == "--bytes") {
            WriteBytes(args[3], AsString(SafetyUtils::Decrypt(AsVector(ReadBytes(args[2])), password)));
            return 0;
        }
        if (cmd == "pack" && args.size() == 4 && args[1] == "--text") {
            WriteBytes(args[3], SafetyUtils::Encrypt(ReadBytes(args[2]), password));
            return 0;
        }
        if (cmd == "pack" && args.size() == 4 && args[1] == "--bytes") {
            WriteBytes(args[3], AsString(SafetyUtils::Encrypt(AsVector(ReadBytes(args[2])), password)));
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "brindle-content: " << e.what() << "\n";
        return 1;
    }
    // Reached by an unknown command or one with the wrong number of arguments.
    return Usage();
}
