/*
 * Checks the envelope around the content stage by stage and then as a whole. A pass phrase becomes
 * an AES key, the padded data is enciphered, two bytes at fixed positions change places, and the
 * text form is wrapped in Base64; reading undoes these steps in reverse order. The early tests pin
 * single stages, so a failure in the round trip can be traced to one of them. The last test feeds
 * in damaged envelopes, which must throw and not return a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/ContentError.h"
#include "Runtime/Core/ContentPassPhrase.h"
#include "Runtime/Core/SafetyUtils.h"
#include "engine/core/Settings.h"

using Brindle::Core::ContentError;
using Brindle::Core::EnvelopeIndexError;
using Brindle::Core::SafetyUtils;

namespace {

// Copies the characters without a terminating zero, so the empty text gives an empty vector.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(SafetyUtils, SecretKeyDefaultsToShippedPhraseAndFollowsTheSetting) {
    // The settings are shared by the whole process. They are cleared first so that the default
    // phrase applies, and again at the end so that the changed one does not reach other tests.
    Engine::Settings::Clear();
    EXPECT_EQ(SafetyUtils::SecretKey(), "hJpWnuDy");
    Engine::Settings::SetString(std::string(Brindle::Core::kContentPassPhraseSetting), "Abcdefgh");
    EXPECT_EQ(SafetyUtils::SecretKey(), "Abcdefgh");
    Engine::Settings::Clear();
}

TEST(SafetyUtils, KeyIsUtf16LittleEndianOfThePhrase) {
    auto key = SafetyUtils::KeyBytes("hJpWnuDy");
    // Eight characters at two bytes each give the 16 bytes of an AES-128 key; a phrase of five
    // would give ten and is refused.
    std::vector<std::uint8_t> expected = {'h', 0, 'J', 0, 'p', 0, 'W', 0, 'n', 0, 'u', 0, 'D', 0, 'y', 0};
    EXPECT_EQ(key, expected);
    EXPECT_THROW(SafetyUtils::KeyBytes("short"), ContentError);
    // The literal is split because a hex escape takes in all the hex digits after it, and "abcdef"
    // consists of them. The two leading bytes are not valid UTF-8.
    EXPECT_THROW(SafetyUtils::KeyBytes("\xff\xfe" "abcdef"), ContentError);
}

TEST(SafetyUtils, AesMatchesAnIndependentEncipherment) {
    // "hello" enciphered by another AES-128-CBC implementation with the same key and IV.
    const std::vector<std::uint8_t> expected = {0x76, 0x7d, 0x42, 0xc4, 0x0c, 0x15, 0x3b, 0x3c,
                                                0x19, 0x5d, 0x0d, 0x56, 0xa7, 0x3d, 0xa3, 0x90};
    auto key = SafetyUtils::KeyBytes("hJpWnuDy");
    EXPECT_EQ(SafetyUtils::AesEncrypt(Bytes("hello"), key), expected);
    EXPECT_EQ(SafetyUtils::AesDecrypt(expected, key), Bytes("hello"));
}

TEST(SafetyUtils, SwapExchangesTheFixedPositionsAndIsItsOwnInverse) {
    for (std::size_t n : {std::size_t(8), std::size_t(16), std::size_t(33)}) {
        std::vector<std::uint8_t> b(n);
        for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i);
        auto original = b;
        SafetyUtils::Swap(b);
        // The end position counts back from the last byte, so an offset k from the end means index
        // n - 1 - k.
        EXPECT_EQ(b[SafetyUtils::kSwapIndexFromStart], original[n - 1 - SafetyUtils::kSwapIndexFromEnd]);
        EXPECT_EQ(b[n - 1 - SafetyUtils::kSwapIndexFromEnd], original[SafetyUtils::kSwapIndexFromStart]);
        SafetyUtils::Swap(b);
        EXPECT_EQ(b, original);
    }
    std::vector<std::uint8_t> tooShort(SafetyUtils::kMinSwapLength - 1);
    EXPECT_THROW(SafetyUtils::Swap(tooShort), EnvelopeIndexError);
}

TEST(SafetyUtils, EnvelopeRoundTripsTextAndBytes) {
    const std::string text = "{\"cpt\":[]} with ünïcode □ △ √";
    auto packed = SafetyUtils::Encrypt(text, "hJpWnuDy");
    EXPECT_EQ(SafetyUtils::Decrypt(packed, "hJpWnuDy"), text);

    auto plain = Bytes(std::string(1000, 'x'));
    auto cipher = SafetyUtils::Encrypt(plain, "hJpWnuDy");
    // PKCS#7 padding fills the last block: 1000 bytes become 63 blocks, or 1008 bytes.
    EXPECT_EQ(cipher.size() % 16, 0u);
    EXPECT_EQ(SafetyUtils::Decrypt(cipher, "hJpWnuDy"), plain);

    // The writer exchanges after enciphering: undoing the exchange gives raw AES.
    auto raw = cipher;
    SafetyUtils::Swap(raw);
    EXPECT_EQ(SafetyUtils::AesDecrypt(raw, SafetyUtils::KeyBytes("hJpWnuDy")), plain);
}

TEST(SafetyUtils, Base64FollowsTheStandard) {
    EXPECT_EQ(SafetyUtils::Base64Encode(Bytes("")), "");
    EXPECT_EQ(SafetyUtils::Base64Encode(Bytes("f")), "Zg==");
    EXPECT_EQ(SafetyUtils::Base64Encode(Bytes("fo")), "Zm8=");
    EXPECT_EQ(SafetyUtils::Base64Encode(Bytes("foobar")), "Zm9vYmFy");
    // Line breaks between and after the groups are skipped: "Zm9v" gives "foo" and "YmE=" gives
    // "ba".
    EXPECT_EQ(SafetyUtils::Base64Decode("Zm9v\r\nYmE=\n"), Bytes("fooba"));
}

TEST(SafetyUtils, CorruptEnvelopesFailWithoutResult) {
    const std::string good = SafetyUtils::Encrypt(std::string("{\"cpt\":[]}"), "hJpWnuDy");
    struct Case {
        const char* name;
        std::string text;
    };
    std::string badPadding;
    {
        // Flip the last byte of the last block: PKCS#7 padding no longer checks out.
        auto cipher = SafetyUtils::Base64Decode(good);
        // The ten characters of the text fill a single padded block, so a change to any of its
        // bytes garbles all of the deciphered block, padding included.
        cipher.back() ^= 0x5A;
        badPadding = SafetyUtils::Base64Encode(cipher);
    }
    const Case cases[] = {
        {"not base64", "!!!!"},
        {"byte-order mark", "\xEF\xBB\xBF" + good},
        {"truncated quantum", good.substr(0, good.size() - 1)},
        {"data after padding", "Zg==Zg=="},
        {"misplaced padding", "Z===",},
        {"length not a multiple of 16", SafetyUtils::Base64Encode(std::vector<std::uint8_t>(20, 1))},
        {"bad padding", badPadding},
        {"wrong pass phrase", good},
    };
    for (const auto& c : cases) {
        // This case is picked out by its name, because its envelope is intact and only the phrase
        // is wrong. Renaming it in the table alone would make it decipher without an error.
        std::string phrase = std::string(c.name) == "wrong pass phrase" ? "Xxxxxxxx" : "hJpWnuDy";
        EXPECT_THROW(SafetyUtils::Decrypt(c.text, phrase), ContentError) << c.name;
    }
    // These decode to one byte and to none, too few for the exchange of bytes, which is reported
    // by its own error type.
    EXPECT_THROW(SafetyUtils::Decrypt(std::string("Zg=="), "hJpWnuDy"), EnvelopeIndexError);
    EXPECT_THROW(SafetyUtils::Decrypt(std::string(""), "hJpWnuDy"), EnvelopeIndexError);
}
