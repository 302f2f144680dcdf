// The support e-mail and the privacy page: what the mail says about the player, and that no
// text that goes into the address can cut its fields short or add fields of its own.
#include "NavigationFixture.h"
#include "game/Ads/AdsController.h"
#include "game/UI/Settings/SettingsViewController.h"
#include "game/UI/Settings/SettingsViewTemplate.h"
#include "game/UI/Settings/SupportMail.h"

namespace NavigationTesting {
namespace {

using Brindle::UI::Settings::SettingsViewController;
using Brindle::UI::Settings::SettingsViewTemplate;
using Brindle::UI::Settings::SupportMail;

// Checks the addresses opened from the settings popup by taking them apart again. Parse splits a
// mailto address at its raw separators and only then undoes the escapes of each part, so a
// separator left raw inside a text shows up as a wrong shape. The fixture's tests tap the popup's
// buttons and catch the address in a hook on opening URLs, while the table of odd texts calls
// SupportMail::MailAddress directly. ExpectedBody builds on InfoLines, so that table checks the
// escaping and the French player's test checks the wording.
std::string Decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: for "%3A" the test is 0 + 2 < 3, while a "%3" cut
        // off at the end is copied as it stands. std::stoi throws when no hex digit follows the
        // sign, so a raw "%zz" fails the test instead of slipping through.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // With the loop's own step this passes the sign and both digits, so a decoded
            // character is not read again: "%2520" gives "%20", not a space.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// mailto:<mailbox>?subject=<s>&body=<b>, taken apart; false when it has another shape.
struct Mail {
    std::string mailbox, subject, body;
};
bool Parse(const std::string& url, Mail& mail) {
    const std::string scheme = "mailto:";
    if (url.rfind(scheme, 0) != 0) return false;
    // Counted on the text before decoding. An & that belongs to a product name must stand as %26
    // and is not counted; left raw it would make two and the address is refused.
    if (std::count(url.begin(), url.end(), '?') != 1 || std::count(url.begin(), url.end(), '&') != 1 ||
        url.find('#') != std::string::npos) {
        return false;
    }
    const auto query = url.find('?');
    const auto amp = url.find('&');
    const std::string subject = url.substr(query + 1, amp - query - 1);
    const std::string body = url.substr(amp + 1);
    if (subject.rfind("subject=", 0) != 0 || body.rfind("body=", 0) != 0) return false;
    mail.mailbox = Decoded(url.substr(scheme.size(), query - scheme.size()));
    // 8 and 5 are the lengths of "subject=" and "body=". mail is filled only after the checks have
    // passed, so a false return leaves it untouched.
    mail.subject = Decoded(subject.substr(8));
    mail.body = Decoded(body.substr(5));
    return true;
}

std::string ExpectedBody(const SupportMail::Facts& facts) {
    std::string body;
    for (int i = 0; i < SupportMail::kLeadingLineBreaks; ++i) body += "\r\n";
    const auto lines = SupportMail::InfoLines(facts);
    // The break goes before each line but the first, so the body ends with the last fact and no
    // break after it.
    for (std::size_t i = 0; i < lines.size(); ++i) body += (i ? "\r\n" : "") + lines[i];
    return body;
}

class SupportMailTest : public NavigationTest {
protected:
    void TearDown() override {
        // The hook refers to a local vector of TapAndCollect, so it must not outlive that call;
        // this also covers an exception that left the helper early.
        Engine::Platform::SetOpenUrlHook(nullptr);
        NavigationTest::TearDown();
    }
    // Taps the settings popup's button and returns the addresses opened.
    std::vector<std::string> TapAndCollect(const char* path) {
        std::vector<std::string> opened;
        Engine::Platform::SetOpenUrlHook([&opened](const std::string& url) { opened.push_back(url); });
        auto* settings = Open<SettingsViewController>(ViewType::Settings);
        EXPECT_NE(settings, nullptr);
        // gtest's ASSERT macros return without a value and cannot be used in a function that
        // returns one, hence the expectation followed by a guard of its own.
        if (settings) {
            EXPECT_TRUE(TapIn(settings, path));
        }
        Engine::Platform::SetOpenUrlHook(nullptr);
        return opened;
    }
};

TEST_F(SupportMailTest, TellsTheLevelAndLanguageOfAFrenchPlayerOnLevel12) {
    Engine::Settings::SetString(SupportMail::kSupportMailSetting, " help@brindle.test ");
    Brindle::SystemManager::Localization()->SetCurrentLanguage(Language::French);
    // Levels count from 0 here: index 11 is the one the mail calls 12.
    Data().SetUnlockLevel(11);
    Data().SetCurrentLevel(11);
    // Seen unset before the tap, so that finding it set afterwards shows the tap did it.
    ASSERT_FALSE(Brindle::SystemManager::Ads()->IsNextInterstitialCancel());
    const auto opened = TapAndCollect(SettingsViewTemplate::kSupportPath);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Brindle::SystemManager::Ads()->IsNextInterstitialCancel());
    Mail mail;
    ASSERT_TRUE(Parse(opened[0], mail)) << opened[0];
    EXPECT_EQ(mail.mailbox, "help@brindle.test");
    EXPECT_EQ(mail.subject, Engine::Platform::ProductName() + " Support");
    std::string opening;
    // Ten breaks are spelled out instead of using kLeadingLineBreaks, so a changed constant fails
    // here although ExpectedBody would follow it.
    for (int i = 0; i < 10; ++i) opening += "\r\n";
    opening += "Please don't delete the important info below!\r\nSystem Version:";
    EXPECT_EQ(mail.body.rfind(opening, 0), 0u) << mail.body;
    EXPECT_NE(mail.body.find("\r\nLevel:12\r\n"), std::string::npos) << mail.body;
    EXPECT_NE(mail.body.find("\r\nLevel Language:French\r\n"), std::string::npos) << mail.body;
    EXPECT_NE(mail.body.find("\r\nAPP Version:" + Engine::Platform::VersionName()), std::string::npos);
    // The line breaks stand in the address as escapes.
    EXPECT_NE(opened[0].find("Level%3A12%0D%0ALevel%20Language%3AFrench%0D%0A"), std::string::npos) << opened[0];
}

TEST_F(SupportMailTest, ThePrivacyPageIsTheSettingsAddressMadeSafe) {
    struct Case {
        const char* setting;  // null: not set
        std::string opened;
    };
    // In the last case the two bytes of the accented letter become %C3%A9, and of the two # signs
    // only the first stays, as the start of the fragment; the second becomes %23.
    const Case cases[] = {
        {nullptr, SupportMail::kDefaultPrivacyPolicy},
        {"  https://brindle.test/privacy  ", "https://brindle.test/privacy"},
        // A valid address stays the page it names; only what an address may not carry is escaped.
        {"https://brindle.test/privacy.html?lang=fr#cookies", "https://brindle.test/privacy.html?lang=fr#cookies"},
        {"https://brindle.test/privacy policy?l=\xC3\xA9&x=<1>#a#b",
         "https://brindle.test/privacy%20policy?l=%C3%A9&x=%3C1%3E#a%23b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "default");
        ASSERT_NE(GoHome(), nullptr);
        Engine::Settings::SetString(SupportMail::kPrivacyPolicySetting, c.setting ? c.setting : "");
        EXPECT_EQ(TapAndCollect(SettingsViewTemplate::kPrivacyPolicyPath), std::vector<std::string>{c.opened});
        EXPECT_TRUE(Brindle::SystemManager::Ads()->IsNextInterstitialCancel());
    }
}

// Whatever the product, the device or the setting say, the address keeps its three fields
// and each reads back exactly.
TEST(SupportMailAddressTest, HostileTextsStayInsideTheirFields) {
    struct Case {
        const char* name;
        std::string address;
        std::string mailbox;  // as it reads back
        SupportMail::Facts facts;
    };
    const SupportMail::Facts plain{"Brindle", "Linux 6.1", "Desktop", 1080, 1920, 3, "English", "1.0.0"};
    // Each case gets its own copy of plain, and the change takes that copy by reference, so a case
    // differs from plain only in the fields it names.
    auto with = [&plain](auto change) {
        SupportMail::Facts f = plain;
        change(f);
        return f;
    };
    // The percent case holds text that looks like escapes. It reads back unchanged only if each of
    // its % signs is itself escaped as %25; otherwise "%20" would come back as a space.
    const std::vector<Case> cases = {
        {"plain", "support@brindle.example", "support@brindle.example", plain},
        {"product with & ? # =", "a@b.example", "a@b.example",
         with([](auto& f) { f.productName = "Brindle & Co? #1 =fun"; })},
        {"device adding a field", "a@b.example", "a@b.example",
         with([](auto& f) { f.operatingSystem = "Linux&body=evil&cc=x@y.example"; })},
        {"line breaks and spaces in the model", "a@b.example", "a@b.example",
         with([](auto& f) { f.deviceModel = "Pixel \r\n 7\tPro"; })},
        {"non-ASCII", "a@b.example", "a@b.example",
         with([](auto& f) {
             f.productName = "Brindl\xC3\xA9 \xC3\x97";
             // The literal is split because a hex escape takes as many hex digits as follow:
             // unsplit, the "a" of "ais" would be read as part of \xA7.
             f.language = "Fran\xC3\xA7" "ais";
         })},
        {"percent signs", "a@b.example", "a@b.example", with([](auto& f) { f.versionName = "1.0%20%0D%0A%zz"; })},
        {"address with a query, a second mailbox and a fragment", " help desk@b.example?cc=evil@x.example#f ",
         "help desk@b.example?cc=evil@x.example#f", plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = SupportMail::MailAddress(c.address, c.facts);
        EXPECT_TRUE(Engine::Platform::IsAllowedUrl(url)) << url;
        // char may be signed, and then a byte such as 0xC3 is negative and would pass the
        // comparison without the cast.
        EXPECT_TRUE(std::all_of(url.begin(), url.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }));
        Mail mail;
        ASSERT_TRUE(Parse(url, mail)) << url;
        EXPECT_EQ(mail.mailbox, c.mailbox);
        EXPECT_EQ(mail.subject, SupportMail::Subject(c.facts));
        EXPECT_EQ(mail.body, ExpectedBody(c.facts));
    }
}

}  // namespace
}  // namespace NavigationTesting
