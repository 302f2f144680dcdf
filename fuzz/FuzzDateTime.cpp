// The ISO 8601 date-times that stored records, the remote configurations and --now carry,
// read in several time zones (the first byte picks one). What is read writes out as a text
// that reads back to the same moment; in UTC, to the very same local time. (Elsewhere a
// local time inside a daylight-saving gap, which no clock shows, may move once to one that
// exists; from then on it stays.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "FrameworkTools/DateTime.h"

using FrameworkTools::DateTime;

namespace {

const char* const kZones[] = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "NST3:30NDT,M3.2.0,M11.1.0",
                              "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t zone = data[0] % (sizeof kZones / sizeof kZones[0]);
    static std::size_t current = ~std::size_t{0};
    if (zone != current) {
        ::setenv("TZ", kZones[zone], 1);
        ::tzset();
        current = zone;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    DateTime read;
    if (!DateTime::TryParseIso8601(text, read)) return 0;

    const std::string once = read.ToIso8601();
    DateTime again;
    if (!DateTime::TryParseIso8601(once, again)) std::abort();
    if (zone == 0 && again != read) std::abort();
    const std::string twice = again.ToIso8601();
    DateTime third;
    if (!DateTime::TryParseIso8601(twice, third) || third != again || third.ToIso8601() != twice) std::abort();
    return 0;
}
