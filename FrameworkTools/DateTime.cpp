/*
 * Turns a local tick count into calendar parts, instants and ISO 8601 text, and back. Calendar
 * work rests on a pair of pure integer conversions between dates and day numbers; the UTC offset
 * alone comes from the C library, so results that need it depend on the process's time zone. Where
 * the UTC instant is known, as in FromTimePoint and in parsed text with an offset, one offset
 * lookup is enough. Going from local time to UTC takes two, since the offset depends on the
 * instant being sought.
 */
#include "FrameworkTools/DateTime.h"

#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/WallClock.h"

namespace FrameworkTools {
namespace {

constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31T23:59:59.9999999
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February count with the year before. That puts the
    // leap day at the very end of a year, where it cannot shift the month lengths.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first; this keeps yoe
    // within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and February month 11; adding -3 relies on unsigned wraparound. For 1
    // January the month is 10, giving (1530 + 2) / 5 = 306 days since 1 March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year cycle has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01. For
    // 1970-01-01: era 4, yoe 369, doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int y;
    unsigned m, d;
};

// The exact inverse of DaysFromCivil, with the same March-based years and 400-year cycles.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of doe before dividing by 365, so the last day of a leap year does
    // not spill into the next year. For day 0, doe is 135080 and (135080 - 92 + 3 - 0) / 365 gives
    // 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    // January and February go back to the following calendar year: for day 0, 1600 + 369 becomes
    // 1970.
    return {static_cast<int>(y + (m <= 2)), m, d};
}

// The month must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

// Offset of local time from UTC at a UTC instant (seconds since the Unix epoch).
long OffsetAtUtc(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A time the C library cannot convert is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// Rounds toward negative infinity, so ticks before 1970 fall in the second that contains them: -1
// tick is in second -1, where plain division would give 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point instant) {
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch()).count();
    // A tick is 100 ns, so any finer part of the instant is dropped.
    std::int64_t unixTicks = sinceEpoch / 100;
    std::int64_t unixSeconds = FloorDiv(unixTicks, kTicksPerSecond);
    std::int64_t local = unixTicks + static_cast<std::int64_t>(OffsetAtUtc(unixSeconds)) * kTicksPerSecond;
    DateTime d;
    d.ticks_ = local + kUnixEpochDays * kTicksPerDay;
    if (d.ticks_ < 0) d.ticks_ = 0;
    if (d.ticks_ > kMaxTicks) d.ticks_ = kMaxTicks;
    return d;
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    using Clock = std::chrono::system_clock;
    std::int64_t localUnixTicks = ticks_ - kUnixEpochDays * kTicksPerDay;
    // The system clock counts nanoseconds in 64 bits: about the years 1678 to 2262.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100 - 2 * kTicksPerDay;
    // Local times outside the clock's range saturate, so the minimum value becomes
    // time_point::min(). The two days held back in kLimit leave room for the offset subtraction
    // and the multiplication by 100 below.
    if (localUnixTicks > kLimit) return Clock::time_point::max();
    if (localUnixTicks < -kLimit) return Clock::time_point::min();
    std::int64_t localSeconds = FloorDiv(localUnixTicks, kTicksPerSecond);
    // Find the offset that maps back to this local time (two rounds settle DST edges).
    long offset = OffsetAtUtc(localSeconds);
    // The first lookup reads the local time as if it were UTC and may land on the wrong side of a
    // change. Say the offset goes from +1 h to +2 h at 01:00 UTC: local 01:30 first gives +2 h,
    // then the lookup at 23:30 UTC gives the right +1 h.
    offset = OffsetAtUtc(localSeconds - offset);
    std::int64_t utcTicks = localUnixTicks - static_cast<std::int64_t>(offset) * kTicksPerSecond;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(utcTicks * 100)));
}

int DateTime::UtcOffsetMinutes() const {
    std::int64_t localSeconds = FloorDiv(ticks_ - kUnixEpochDays * kTicksPerDay, kTicksPerSecond);
    long offset = OffsetAtUtc(localSeconds);
    offset = OffsetAtUtc(localSeconds - offset);
    return static_cast<int>(offset / 60);
}

bool DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                            std::int64_t fractionTicks, DateTime& out) {
    // The month test must come before DaysInMonth, which short-circuiting then never calls with a
    // bad month. A leap second (60) is refused, and on failure `out` keeps its value.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
        fractionTicks >= kTicksPerSecond) {
        return false;
    }
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
    out.ticks_ = days * kTicksPerDay + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond +
                 fractionTicks;
    return true;
}

// Parts out of range give the minimum value, with no other sign of failure; use TryFromParts to
// tell the two apart.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    DateTime d;
    TryFromParts(year, month, day, hour, minute, second, 0, d);
    return d;
}

DateTime DateTime::Now() { return FromTimePoint(Engine::WallClock::Now()); }

DateTime DateTime::MaxValue() { return FromTicks(kMaxTicks); }

// Day numbers start at 0001-01-01, while CivilFromDays counts from 1970, hence the shift: day 0
// becomes -719162, which decodes to 0001-01-01.
int DateTime::Year() const { return CivilFromDays(DayNumber() - kUnixEpochDays).y; }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(DayNumber() - kUnixEpochDays).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(DayNumber() - kUnixEpochDays).d); }
int DateTime::Hour() const { return static_cast<int>((ticks_ % kTicksPerDay) / (3600 * kTicksPerSecond)); }
// The remainder within the hour is divided by a minute: 09:05:07 leaves 5 min 7 s, so 5.
int DateTime::Minute() const { return static_cast<int>((ticks_ % (3600 * kTicksPerSecond)) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>((ticks_ % (60 * kTicksPerSecond)) / kTicksPerSecond); }

DateTime DateTime::AddTicks(std::int64_t t) const {
    std::int64_t r = ticks_ + t;
    if (t > 0 && r < ticks_) r = kMaxTicks;
    // FromTicks stores what it is given, so the range is enforced here: one tick before the
    // minimum value stays at the minimum value.
    if (r < 0) r = 0;
    if (r > kMaxTicks) r = kMaxTicks;
    return FromTicks(r);
}

std::string DateTime::ToIso8601() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    std::string s = buf;
    // Without an offset the minimum value is read back as local time, and so returns to tick 0 in
    // every time zone.
    if (ticks_ == 0) return s;
    if (std::int64_t f = FractionTicks(); f != 0) {
        char frac[16];
        // Padding to seven digits keeps the place value: 50 ticks become "0000050", then "000005"
        // once the trailing zeros go.
        std::snprintf(frac, sizeof frac, "%07lld", static_cast<long long>(f));
        std::string digits = frac;
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        s += '.';
        s += digits;
    }
    int off = UtcOffsetMinutes();
    char sign = off < 0 ? '-' : '+';
    // The sign is written separately, since -330 minutes would otherwise split into -5 and -30.
    if (off < 0) off = -off;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 60, off % 60);
    s += buf;
    return s;
}

bool DateTime::TryParseIso8601(std::string_view text, DateTime& out) {
    // Reads exactly `len` digits at `pos` and checks the bounds itself. On failure `v` may hold a
    // partial value.
    auto num = [&](std::size_t pos, std::size_t len, int& v) {
        if (pos + len > text.size()) return false;
        v = 0;
        for (std::size_t i = pos; i < pos + len; ++i) {
            char c = text[i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, se = 0;
    // The length test has to precede the direct reads of text[4] and text[7].
    if (!num(0, 4, y) || text.size() < 10 || text[4] != '-' || !num(5, 2, mo) || text[7] != '-' || !num(8, 2, d)) {
        return false;
    }
    std::size_t pos = 10;
    std::int64_t frac = 0;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        // Once a time begins, hours and minutes are both required: "T09" alone is refused. Seconds
        // and fraction are optional.
        if (!num(pos + 1, 2, h) || pos + 3 >= text.size() || text[pos + 3] != ':' || !num(pos + 4, 2, mi)) return false;
        pos += 6;
        if (pos < text.size() && text[pos] == ':') {
            if (!num(pos + 1, 2, se)) return false;
            pos += 3;
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            int digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Digits past the seventh are skipped, which truncates to whole ticks and does not
                // round.
                if (digits < 7) {
                    frac = frac * 10 + (text[pos] - '0');
                    ++digits;
                }
                ++pos;
            }
            if (digits == 0) return false;
            // Scales to ticks: ".25" gives 25 from two digits, then five more factors of ten make
            // 2500000.
            for (int i = digits; i < 7; ++i) frac *= 10;
        }
    }
    DateTime local;
    if (!TryFromParts(y, mo, d, h, mi, se, frac, local)) return false;
    if (pos == text.size()) {
        out = local;
        return true;
    }
    int offsetMinutes = 0;
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        offsetMinutes = 0;
    } else if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && text[pos + 3] == ':') {
        int oh, om;
        if (!num(pos + 1, 2, oh) || !num(pos + 4, 2, om) || oh > 14 || om > 59) return false;
        offsetMinutes = (oh * 60 + om) * (text[pos] == '-' ? -1 : 1);
    } else {
        return false;
    }
    // The written wall time minus its offset is the instant; show it in local time.
    std::int64_t utcTicks = local.ticks_ - static_cast<std::int64_t>(offsetMinutes) * 60 * kTicksPerSecond;
    std::int64_t utcSeconds = FloorDiv(utcTicks - kUnixEpochDays * kTicksPerDay, kTicksPerSecond);
    // For "2026-12-23T09:05:00+01:00" the UTC time is 08:05; where local time is five hours behind
    // UTC, the result is 03:05.
    std::int64_t localTicks = utcTicks + static_cast<std::int64_t>(OffsetAtUtc(utcSeconds)) * kTicksPerSecond;
    // A valid written time near either end of the range can leave it once converted.
    if (localTicks < 0 || localTicks > kMaxTicks) return false;
    DateTime converted = FromTicks(localTicks);
    out = converted;
    return true;
}

}  // namespace FrameworkTools
