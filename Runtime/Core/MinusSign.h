#pragma once
// The minus of arithmetic is the real minus sign (U+2212), not the hyphen: it is as wide as
// the plus and sits at its height. Questions are written with the hyphen and turned at the
// end; readers of a question (the evaluator, the checks) take either sign. Texts written by
// hand for the screens (the practice catalogue's examples) are turned when shown.
#include <string>

namespace Brindle::Core {

inline const std::string kMinusSign = "\u2212";

// Whether the hyphen at `at` is a minus: not one joining two words ("a-t-il") or a number
// to a word ("5-dollar").
inline bool IsMinusHyphen(const std::string& text, std::size_t at) {
    auto letter = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; };
    auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    const unsigned char before = at > 0 ? static_cast<unsigned char>(text[at - 1]) : ' ';
    const unsigned char after = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : ' ';
    if (letter(after) && (letter(before) || digit(before))) return false;
    return true;
}

inline std::string WithMinusSign(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-' && IsMinusHyphen(text, i)) out += kMinusSign;
        else out.push_back(text[i]);
    }
    return out;
}

// Built afresh rather than replaced in place: GCC 12 at -O3 warns (falsely) about an
// in-place replace that shrinks the string.
inline std::string WithHyphenMinus(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kMinusSign.size(), kMinusSign) == 0) {
            out.push_back('-');
            i += kMinusSign.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace Brindle::Core
