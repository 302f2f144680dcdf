/*
 * Turns content into a sealed envelope and back. Decrypt takes the layers off in the order
 * Base64Decode, Swap, AesDecrypt, with the key from KeyBytes; Encrypt puts them on in the opposite
 * order, so a change to one step needs the matching change in its mirror. The string overloads
 * only add the Base64 layer around the byte overloads. Nothing is kept between calls except a
 * constant decoding table, and failures leave as exceptions, so a caller gets no partial result.
 */
#include "Runtime/Core/SafetyUtils.h"

#include <openssl/evp.h>

#include <memory>

#include "Runtime/Core/ContentError.h"
#include "Runtime/Core/ContentPassPhrase.h"
#include "engine/core/Settings.h"

namespace Brindle::Core {
namespace {

constexpr std::size_t kBlock = 16;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet, so the two must change together: '0' stands at index 52 there and gives 52
// here. -1 marks a character outside the alphabet.
int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Maps every byte value to its six-bit value or to a marker. The markers all have bit 0x40 set and
// real values stop at 63, so Base64Decode can tell them apart with one mask.
struct Base64Table {
    static constexpr std::uint8_t kSpace = 0x40, kPad = 0x41, kInvalid = 0xFF;
    std::uint8_t v[256];
    Base64Table() {
        for (int c = 0; c < 256; ++c) {
            int value = Base64Value(static_cast<unsigned char>(c));
            if (value >= 0) v[c] = static_cast<std::uint8_t>(value);
            else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') v[c] = kSpace;
            else if (c == '=') v[c] = kPad;
            else v[c] = kInvalid;
        }
    }
};

// Lets CtxPtr release the OpenSSL context on every way out, including the throws between set-up
// and the final block.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// OpenSSL takes key and IV as bare pointers without a length, so the size has to be checked before
// the call. The same 16 bytes serve as both, which fits because an AES block is 16 bytes too.
void CheckKey(std::span<const std::uint8_t> key) {
    if (key.size() != kBlock) throw ContentError("content key must be 16 bytes");
}

std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// Asks the settings on each call. None of the envelope methods calls it; the caller passes the
// phrase in as password.
std::string SafetyUtils::SecretKey() {
    return Engine::Settings::GetString(std::string(kContentPassPhraseSetting), std::string(kDefaultContentPassPhrase));
}

void SafetyUtils::Swap(std::span<std::uint8_t> bytes) {
    if (bytes.size() < kMinSwapLength) {
        throw EnvelopeIndexError("cipher text of " + std::to_string(bytes.size()) +
                                 " bytes is too short for the envelope exchange");
    }
    // With 16 bytes this exchanges indexes 3 and 8, with 32 bytes indexes 3 and 24.
    std::swap(bytes[kSwapIndexFromStart], bytes[bytes.size() - 1 - kSwapIndexFromEnd]);
}

std::string SafetyUtils::Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    // One byte left over fills two characters, the second padded with zero bits: 0x66 gives the
    // values 25 and 32, so "Zg==".
    if (rest == 1) {
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::vector<std::uint8_t> SafetyUtils::Base64Decode(std::string_view text) {
    static const Base64Table table;
    // A quantum uses up at least four characters and yields at most three bytes, so this size
    // holds the whole result; the resize at the end cuts it to what was written.
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
    std::uint8_t* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    // Whole quanta without white space or padding, the common case.
    while (end - p >= 4) {
        std::uint8_t a = table.v[p[0]], b = table.v[p[1]], c = table.v[p[2]], d = table.v[p[3]];
        // A marker in any of the four places sets a bit of 0xC0. The quantum is then left unread
        // for the slower loop, which knows how to treat it.
        if ((a | b | c | d) & 0xC0) break;
        std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) | d;
        o[0] = std::uint8_t(v >> 16);
        o[1] = std::uint8_t(v >> 8);
        o[2] = std::uint8_t(v);
        o += 3;
        p += 4;
    }
    // The rest, one character at a time: white space, padding, errors.
    std::uint32_t quad[4];
    // n counts the places filled in the current quantum. padding counts its '=' signs and turns to
    // -1 once a padded quantum is complete.
    int n = 0;
    int padding = 0;
    for (; p < end; ++p) {
        std::uint8_t v = table.v[*p];
        if (v == Base64Table::kSpace) continue;
        if (v == Base64Table::kPad) {
            // Padding may only close the last quantum, in its third or fourth place.
            if (n < 2 || padding < 0) throw ContentError("invalid Base64 padding");
            ++padding;
            // The zero only keeps the shifts below in place; the padding count decides how many
            // bytes are written.
            quad[n++] = 0;
        } else if (v == Base64Table::kInvalid) {
            throw ContentError("invalid Base64 character");
        } else {
            // Catches data after an '=' in the same quantum, as in "Zg=A", and data after a closed
            // one, where padding is -1.
            if (padding != 0) throw ContentError("Base64 data after padding");
            quad[n++] = v;
        }
        if (n == 4) {
            std::uint32_t q = (quad[0] << 18) | (quad[1] << 12) | (quad[2] << 6) | quad[3];
            if (std::size_t(o - out.data()) + 3 > out.size()) out.resize(out.size() + 3);
            *o++ = std::uint8_t(q >> 16);
            // One '=' leaves two bytes and two leave one: "Zg==" writes only 0x66.
            if (padding < 2) *o++ = std::uint8_t(q >> 8);
            if (padding < 1) *o++ = std::uint8_t(q);
            n = 0;
            if (padding > 0) padding = -1;  // closed: nothing but white space may follow
        }
    }
    if (n != 0) throw ContentError("Base64 length is not a multiple of 4");
    out.resize(std::size_t(o - out.data()));
    return out;
}

std::vector<std::uint8_t> SafetyUtils::KeyBytes(std::string_view password) {
    // UTF-8 to UTF-16LE.
    std::vector<std::uint8_t> out;
    // Low byte first, which makes the order little endian: 'A' becomes 41 00.
    auto put = [&out](std::uint32_t unit) {
        out.push_back(std::uint8_t(unit & 0xFF));
        out.push_back(std::uint8_t(unit >> 8));
    };
    std::size_t i = 0;
    while (i < password.size()) {
        unsigned char c = static_cast<unsigned char>(password[i]);
        std::uint32_t cp;
        std::size_t len;
        // The lead byte gives the sequence length and the top bits of the code point; a stray
        // continuation byte matches no case and throws.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else throw ContentError("pass phrase is not UTF-8");
        // Must come before the loop below, which would otherwise read past the end of a phrase cut
        // off in mid-sequence.
        if (i + len > password.size()) throw ContentError("pass phrase is not UTF-8");
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(password[i + k]);
            if ((cc & 0xC0) != 0x80) throw ContentError("pass phrase is not UTF-8");
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += len;
        // Code points above 0xFFFF become a surrogate pair and so take two of the eight units:
        // U+1F600 gives D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    if (out.size() != kBlock) throw ContentError("content pass phrase must be 8 characters");
    return out;
}

std::vector<std::uint8_t> SafetyUtils::AesDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key) {
    CheckKey(key);
    // Padding makes even an empty plain text one full block, so an empty cipher text cannot be
    // valid.
    if (cipher.empty() || cipher.size() % kBlock != 0) {
        throw ContentError("cipher text length " + std::to_string(cipher.size()) + " is not a multiple of 16");
    }
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), key.data()) != 1) {
        throw ContentError("cipher cannot be set up");
    }
    // The spare block meets OpenSSL's rule that the output of an update may need up to one block
    // more than its input.
    std::vector<std::uint8_t> out(cipher.size() + kBlock);
    int len = 0;
    int total = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &len, cipher.data(), static_cast<int>(cipher.size())) != 1) {
        throw ContentError("cipher text cannot be deciphered");
    }
    total = len;
    // The update holds back the last block; only this call checks its padding, strips it and
    // writes what remains behind the first total bytes.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + total, &len) != 1) {
        throw ContentError("cipher text has invalid padding");
    }
    total += len;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

std::vector<std::uint8_t> SafetyUtils::AesEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key) {
    CheckKey(key);
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), key.data()) != 1) {
        throw ContentError("cipher cannot be set up");
    }
    // PKCS#7 adds 1 to 16 bytes, so one extra block is enough: 16 plain bytes become 32, and none
    // become 16.
    std::vector<std::uint8_t> out(plain.size() + kBlock);
    int len = 0;
    int total = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &len, plain.data(), static_cast<int>(plain.size())) != 1) {
        throw ContentError("plain text cannot be enciphered");
    }
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + total, &len) != 1) {
        throw ContentError("plain text cannot be enciphered");
    }
    total += len;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

std::vector<std::uint8_t> SafetyUtils::Decrypt(std::span<const std::uint8_t> content, std::string_view password) {
    // Swap works in place, so it gets a copy and the caller's bytes stay as they are.
    std::vector<std::uint8_t> cipher(content.begin(), content.end());
    // The exchange was applied last and must be undone first. Content under 8 bytes fails here,
    // before the pass phrase is looked at; 8 to 15 bytes pass and are refused by AesDecrypt.
    Swap(cipher);
    return AesDecrypt(cipher, KeyBytes(password));
}

std::vector<std::uint8_t> SafetyUtils::Encrypt(std::span<const std::uint8_t> plain, std::string_view password) {
    auto cipher = AesEncrypt(plain, KeyBytes(password));
    // Cannot throw for length, as the cipher text has at least 16 bytes.
    Swap(cipher);
    return cipher;
}

std::string SafetyUtils::Decrypt(std::string_view content, std::string_view password) {
    // The decoded vector is a temporary that lives until the end of this statement, long enough
    // for the byte overload to read it through the span.
    auto plain = Decrypt(std::span<const std::uint8_t>(Base64Decode(content)), password);
    return std::string(plain.begin(), plain.end());
}

std::string SafetyUtils::Encrypt(std::string_view plainText, std::string_view password) {
    return Base64Encode(Encrypt(AsBytes(plainText), password));
}

}  // namespace Brindle::Core
