#pragma once
#include <string>
#include <utility>

namespace Brindle::Core {

// One answer choice. Unused slots hold a placeholder with text "{Empty}".
struct Option {
    bool isAnswer = false;
    std::string text;

    Option() = default;
    Option(bool isAnswer_, std::string text_) : isAnswer(isAnswer_), text(std::move(text_)) {}

    bool operator==(const Option&) const = default;
};

}  // namespace Brindle::Core
