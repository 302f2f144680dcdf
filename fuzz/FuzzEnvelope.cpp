// The content envelope and the collection reader. The first byte picks the way in:
//   0: the bytes are a collection resource (text envelope);
//   1: the bytes are a byte envelope (picture);
//   2: the bytes are collection JSON, packed first so the whole reader runs;
//   3: the bytes are collection JSON for the reader alone.
// Whatever is read must write back to text that reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "Runtime/Core/ContentError.h"
#include "Runtime/Core/ContentPassPhrase.h"
#include "Runtime/Core/LevelCollectionJson.h"
#include "Runtime/Core/SafetyUtils.h"

using namespace Brindle::Core;

namespace {

void CheckRoundTrip(const LevelCollection& c) {
    if (LevelCollectionJson::FromJson(LevelCollectionJson::ToJson(c)) != c) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string key(kDefaultContentPassPhrase);
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    try {
        switch (data[0] % 4) {
            case 0:
                CheckRoundTrip(LevelCollectionJson::ParseLevelCollectionData(rest, key));
                break;
            case 1: {
                auto plain = SafetyUtils::Decrypt(rest, key);
                if (SafetyUtils::Decrypt(std::span<const std::uint8_t>(SafetyUtils::Encrypt(plain, key)), key) != plain) std::abort();
                break;
            }
            case 2: {
                std::string packed = SafetyUtils::Encrypt(text, key);
                if (SafetyUtils::Decrypt(packed, key) != text) std::abort();
                std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size());
                CheckRoundTrip(LevelCollectionJson::ParseLevelCollectionData(bytes, key));
                break;
            }
            default:
                CheckRoundTrip(LevelCollectionJson::FromJson(text));
                break;
        }
    } catch (const ContentError&) {
        // Refused as it should be; nothing partial came out.
    }
    return 0;
}
