#pragma once
// The content envelope shared by level collections, the game configuration and question
// pictures. Text form: Base64 of the byte form. Byte form: AES-128-CBC with PKCS#7 padding
// (key and IV are the UTF-16LE bytes of the pass phrase), then two bytes exchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle::Core {

class SafetyUtils {
public:
    // The two bytes that the envelope exchanges: one counted from the start, one from the
    // end of the cipher bytes, so the exchange works for every length of at least one block.
    static constexpr std::size_t kSwapIndexFromStart = 3;
    static constexpr std::size_t kSwapIndexFromEnd = 7;
    // Shortest cipher text that holds both positions.
    static constexpr std::size_t kMinSwapLength =
        (kSwapIndexFromStart > kSwapIndexFromEnd ? kSwapIndexFromStart : kSwapIndexFromEnd) + 1;

    // The pass phrase: the setting "contentPassPhrase", by default the shipped phrase.
    static std::string SecretKey();

    // Text form. Throws ContentError (bad Base64, length, padding, pass phrase) or
    // EnvelopeIndexError (too short for the exchange).
    static std::string Decrypt(std::string_view content, std::string_view password);
    static std::string Encrypt(std::string_view plainText, std::string_view password);

    // Byte form. The input is not changed.
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> content, std::string_view password);
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain, std::string_view password);

    // Exchanges the two bytes in place; its own inverse. Throws EnvelopeIndexError when the
    // array is shorter than kMinSwapLength.
    static void Swap(std::span<std::uint8_t> bytes);

    // Standard alphabet, "=" padding. Decoding skips ASCII white space and throws
    // ContentError on anything else that is not Base64.
    static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Base64Decode(std::string_view text);

    // The 16 key bytes of a pass phrase (UTF-16LE of its UTF-8 text). Throws ContentError
    // unless the phrase is 8 UTF-16 code units.
    static std::vector<std::uint8_t> KeyBytes(std::string_view password);

    // AES-128-CBC with PKCS#7, without the exchange; key and IV are both `key`.
    static std::vector<std::uint8_t> AesDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key);
    static std::vector<std::uint8_t> AesEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key);
};

}  // namespace Brindle::Core
