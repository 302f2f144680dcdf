#pragma once
// Text helpers of the localization components: composite formatting with positional
// placeholders ("{0}", "{1}"; "{{" and "}}" print single braces) and letter-case changes for
// the five languages' letters (ASCII, Latin-1, Latin Extended-A).
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework::Localization {

class TextFormat {
public:
    // A placeholder whose index has no value, or that is not a number, is kept as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& values);
    // Text inside rich-text tags ("<color=#ff0000>") is left alone when `keepTags` is set.
    static std::string ToUpper(std::string_view text, bool keepTags = false);
    static std::string ToLower(std::string_view text, bool keepTags = false);
};

}  // namespace GameFramework::Localization
