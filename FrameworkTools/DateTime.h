#pragma once
// A local calendar date-time with 100 ns ticks counted from 0001-01-01T00:00:00 local time.
// "Now" comes from the engine's injectable wall clock.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace FrameworkTools {

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;

    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(std::int64_t ticks) {
        DateTime d;
        d.ticks_ = ticks;
        return d;
    }
    // Local time of the given instant.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point instant);
    // false when the parts are out of range.
    static bool TryFromParts(int year, int month, int day, int hour, int minute, int second,
                             std::int64_t fractionTicks, DateTime& out);
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime Now();
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();

    constexpr std::int64_t Ticks() const { return ticks_; }
    // The instant this local time names (local offset applied).
    std::chrono::system_clock::time_point ToTimePoint() const;
    // The local offset from UTC at this time, in minutes.
    int UtcOffsetMinutes() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    std::int64_t FractionTicks() const { return ticks_ % kTicksPerSecond; }
    // Days since 0001-01-01.
    std::int64_t DayNumber() const { return ticks_ / kTicksPerDay; }
    // Midnight of the same day.
    DateTime Date() const { return FromTicks(DayNumber() * kTicksPerDay); }

    DateTime AddTicks(std::int64_t t) const;
    DateTime AddSeconds(double s) const { return AddTicks(static_cast<std::int64_t>(s * kTicksPerSecond)); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Seconds from `other` to this.
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(ticks_ - other.ticks_) / kTicksPerSecond;
    }

    constexpr auto operator<=>(const DateTime&) const = default;

    // ISO 8601 with the local offset and up to seven fraction digits, trailing zeros
    // dropped ("2026-12-23T09:05:00.25+01:00"); the minimum value as "0001-01-01T00:00:00".
    std::string ToIso8601() const;
    // Accepts what ToIso8601 writes, a "Z" suffix, or no offset (taken as local time).
    // A time with an offset is converted to local time.
    static bool TryParseIso8601(std::string_view text, DateTime& out);

private:
    std::int64_t ticks_ = 0;
};

}  // namespace FrameworkTools
