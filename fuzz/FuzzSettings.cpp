// A settings file (--settings) as a player may write it. Reading never throws or aborts
// (a number beyond a double, broken text, members of every kind), every getter answers with
// a value of its kind, the parser's report never quotes the text, and the value of the
// secret member never reaches the log.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace {

std::string& Logged() {
    static std::string text;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Quiet on stderr: thousands of runs would drown the fuzzer's own lines.
    Engine::Log::SetConsoleLevel(static_cast<Engine::LogLevel>(3));
    Engine::Log::AddSink([](Engine::LogLevel, const std::string& line) { Logged() += line + "\n"; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    using Kind = Engine::Settings::Kind;
    Engine::Settings::Clear();
    Engine::Settings::Declare({{"server", Kind::String},
                               {"secret", Kind::String, true},
                               {"fill", Kind::Number},
                               {"flag", Kind::Bool}});
    Logged().clear();
    Engine::Settings::LoadText(text);
    (void)Engine::Settings::GetString("server", "");
    (void)Engine::Settings::GetString("secret", "");
    if (!std::isfinite(Engine::Settings::GetNumber("fill", 0.5))) std::abort();
    (void)Engine::Settings::GetBool("flag", false);

    if (text.find("last read") == std::string::npos && Logged().find("last read") != std::string::npos) std::abort();
    // A secret of another kind is reported without its value: when nothing else in the
    // text shows that value, no line of the log holds it.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        auto secret = parsed.find("secret");
        if (secret != parsed.end() && !secret->is_string()) {
            const std::string value = secret->dump();
            bool elsewhere = value.size() < 6;
            for (auto it = parsed.begin(); it != parsed.end() && !elsewhere; ++it) {
                if (it.key().find(value) != std::string::npos) elsewhere = true;
                if (it.key() != "secret" && it.value().dump().find(value) != std::string::npos) elsewhere = true;
            }
            if (!elsewhere && Logged().find(value) != std::string::npos) std::abort();
        }
    }
    return 0;
}
