#pragma once
// The promotion server's configuration: which apps to promote and how the panel is sized.
// Everything in it comes from a server, so it is read defensively: members of the wrong type
// read as their defaults, an entry whose package name could not be a file name is dropped,
// and only the first kMaxItems entries count.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle::Ads::PushUtil {

struct PushItem {
    std::string packageName;
    float assetSize = 0;
    bool PushMode_Install = false;
};

struct PanelSetting {
    float PanelWidth = 0;
    float PanelHeight = 0;
    float ItemWidth = 0;
    float ItemHeight = 0;
    float SpacingWidth = 0;
    float SpaceHeight = 0;
};

struct PushConfig {
    std::vector<PushItem> PushList;
    PanelSetting panelSetting;
    int minPushCount = 0;
    bool PushMode_random = false;
    bool PushMode_Install = false;
};

class PushConfigReader {
public:
    // A panel never holds more than this; a longer list is cut, not refused.
    static constexpr std::size_t kMaxItems = 16;
    // A configuration document larger than this is not read at all.
    static constexpr std::size_t kMaxBytes = 64u * 1024u;
    static constexpr std::size_t kMaxPackageNameLength = 100;

    // False (with `error`) for text that is not a JSON object or is too large.
    static bool TryParse(std::string_view text, PushConfig& config, std::string& error);

    // A package id as the store knows them: two or more dot-separated segments of a letter
    // followed by letters, digits and '_'. Such a name is safe as a file name and in an
    // address; nothing else is ever used as one (no '/', '\\', "..", NUL, absolute paths or
    // blanks, and no bare word such as "practice").
    static bool IsSafePackageName(std::string_view name);
};

}  // namespace Brindle::Ads::PushUtil
