#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Option.h"

namespace Brindle::Core {

struct Question {
    // Extra facts about a question.
    struct Info {
        bool tip = false;            // carried in the format; nothing acts on it
        std::string image;           // picture name; empty when the question has none
        std::int32_t difficulty = 0; // 1 (easy) .. 3

        Info() = default;
        bool operator==(const Info&) const = default;
    };

    Info info;
    std::string text;
    std::vector<Option> options;

    Question() = default;
    Question(Info info_, std::string text_, std::vector<Option> options_)
        : info(std::move(info_)), text(std::move(text_)), options(std::move(options_)) {}

    bool operator==(const Question&) const = default;
};

}  // namespace Brindle::Core
