/*
 * Fills numbered placeholders in a format string and changes the letter case of UTF-8 text. Format
 * works on bytes, which is enough because braces, digits and separators are ASCII and never occur
 * inside a multi-byte sequence. The case functions share MapCase, which decodes one character,
 * maps it with Upper or Lower and encodes it again. Nothing is kept between calls.
 */
#include "GameFramework/Runtime/Localization/TextFormat.h"

#include <cstdint>

namespace GameFramework::Localization {

namespace {

// Four-byte sequences decode to at most 0x1FFFFF, so this value cannot be mistaken for a decoded
// character.
constexpr char32_t kInvalid = 0xFFFFFFFFu;

// Decodes one UTF-8 sequence at `i` and moves past it; a malformed byte gives kInvalid
// and is passed on by one.
char32_t Decode(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes announced by the lead byte: 0xC3 >> 5 is 6, so one follows. A
    // stray continuation byte, or 0xF8 and above, gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // Settles ASCII, bad lead bytes and a sequence cut off by the end of the text, so the loop
    // below never reads past the end.
    if (extra <= 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return extra == 0 ? static_cast<char32_t>(b) : kInvalid;
    }
    // The mask keeps the payload bits of the lead byte, 0x1F, 0x0F or 0x07 for one, two or three
    // followers. For é (C3 A9) that leaves 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t c = b & (0x7F >> (extra + 1));
    for (int k = 1; k <= extra; ++k) {
        auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return kInvalid;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// From 0x100 on, the two cases are neighbours, but which of them is odd depends on the range:
// 0x101 becomes 0x100, while 0x13A becomes 0x139. Characters outside the ranges, such as ß, come
// back unchanged.
char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à..þ, not ÷
    if (c == 0xFF) return 0x178;                             // ÿ
    if (c >= 0x100 && c <= 0x137 && (c & 1)) return c - 1;
    if (c >= 0x139 && c <= 0x148 && !(c & 1)) return c - 1;
    if (c >= 0x14A && c <= 0x177 && (c & 1)) return c - 1;
    if (c == 0x17A || c == 0x17C || c == 0x17E) return c - 1;
    return c;
}

// Reverses Upper, with the parity tests swapped: 0x100 becomes 0x101 and 0x139 becomes 0x13A.
char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // À..Þ, not ×
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x137 && !(c & 1)) return c + 1;
    if (c >= 0x139 && c <= 0x148 && (c & 1)) return c + 1;
    if (c >= 0x14A && c <= 0x177 && !(c & 1)) return c + 1;
    if (c == 0x179 || c == 0x17B || c == 0x17D) return c + 1;
    return c;
}

template <typename Map>
std::string MapCase(std::string_view text, bool keepTags, Map map) {
    std::string out;
    out.reserve(text.size());
    bool inTag = false;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        char32_t c = Decode(text, i);
        if (c == kInvalid) {
            // Malformed bytes are copied as they are, since Encode could not reproduce them from
            // kInvalid.
            out.append(text.substr(start, i - start));
            continue;
        }
        if (keepTags) {
            // The flag is raised before the test below and dropped inside it, so both angle
            // brackets are copied unmapped. After a '<' that is never closed, the rest of the text
            // keeps its case.
            if (c == '<') inTag = true;
            if (inTag) {
                if (c == '>') inTag = false;
                Encode(c, out);
                continue;
            }
        }
        Encode(map(c), out);
    }
    return out;
}

}  // namespace

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char ch = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no value.
        if (ch == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (ch == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        std::string_view inside = format.substr(i + 1, close - i - 1);
        // "{0}", "{0,5}" or "{0:N}": the index is what counts here.
        std::size_t digits = 0;
        while (digits < inside.size() && inside[digits] >= '0' && inside[digits] <= '9' && digits < 6) ++digits;
        // At most six digits are read, so the index cannot overflow; a seventh makes this test
        // fail. "{0,5}" stops at the comma with one digit and gives index 0; the 5 has no effect.
        bool isIndex = digits > 0 && (digits == inside.size() || inside[digits] == ',' || inside[digits] == ':');
        std::size_t index = 0;
        for (std::size_t k = 0; isIndex && k < digits; ++k) index = index * 10 + static_cast<std::size_t>(inside[k] - '0');
        if (isIndex && index < values.size()) {
            // The value is not scanned again, so braces inside it appear literally.
            out += values[index];
        } else {
            out.append(format.substr(i, close - i + 1));
        }
        // Stops on the closing brace; the loop's own increment steps past it.
        i = close;
    }
    return out;
}

std::string TextFormat::ToUpper(std::string_view text, bool keepTags) { return MapCase(text, keepTags, Upper); }
std::string TextFormat::ToLower(std::string_view text, bool keepTags) { return MapCase(text, keepTags, Lower); }

}  // namespace GameFramework::Localization
