#pragma once
// The support e-mail and the privacy page: their addresses come from the settings, and the
// mail carries what support needs to know about the device and the player's place in the
// game. Every piece of text that goes into an address is percent-encoded, so a product name,
// a device name or a setting holding & ? # spaces or non-ASCII can neither cut the mail's
// fields short nor add fields of its own.
#include <string>
#include <vector>

namespace Brindle::UI::Settings {

class SupportMail {
public:
    static constexpr const char* kSupportMailSetting = "supportMail";
    static constexpr const char* kDefaultSupportMail = "support@brindle.example";
    static constexpr const char* kPrivacyPolicySetting = "privacyPolicy";
    static constexpr const char* kDefaultPrivacyPolicy = "https://brindle.example/privacy";
    // A line break of the mail's body as it stands in the address.
    static constexpr const char* kLineBreak = "%0D%0A";
    static constexpr int kLeadingLineBreaks = 10;

    // What the mail tells.
    struct Facts {
        std::string productName;
        std::string operatingSystem;
        std::string deviceModel;
        int screenWidth = 0;
        int screenHeight = 0;
        // Counted from 1.
        int level = 1;
        std::string language;
        std::string versionName;
    };

    // From the device and the game now: the current level of the game manager's current tag.
    static Facts Gather();

    static std::string Subject(const Facts& facts);
    // The body's lines after the empty ones the player writes into, as plain text.
    static std::vector<std::string> InfoLines(const Facts& facts);
    // mailto:<address>?subject=<subject>&body=<body>, every part encoded.
    static std::string MailAddress(const std::string& supportAddress, const Facts& facts);

    // The settings, without surrounding blanks; the default when blank.
    static std::string SupportAddress();
    // Encoded as an address.
    static std::string PrivacyPolicyAddress();

    // Cancels the next interstitial and opens the mail / the page; false when it could not be
    // opened.
    static bool OpenSupportMail();
    static bool OpenPrivacyPolicy();
};

}  // namespace Brindle::UI::Settings
