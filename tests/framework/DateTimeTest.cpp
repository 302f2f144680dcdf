/*
 * Checks calendar-day differences, the ISO 8601 text form with its parser, and conversion to and
 * from the clock's time points. Local times depend on the process time zone, so a global
 * environment sets one before the first test runs; the expected offsets are +01:00 in winter and
 * +02:00 in summer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "FrameworkTools/DateTime.h"
#include "FrameworkTools/DateTimeExtension.h"

using FrameworkTools::DateTime;
using FrameworkTools::DateTimeExtension;

namespace {

// A zone with summer time, whatever the machine is set to.
class BerlinTime : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library read TZ again.
        tzset();
    }
};
// Registered during static initialization, before the tests run. The test framework owns the
// object and deletes it.
const auto* const kBerlin = ::testing::AddGlobalTestEnvironment(new BerlinTime);

TEST(DateTimeExtensionTest, DaySpanAcrossMidnightBothWays) {
    DateTime late = DateTime::FromParts(2026, 12, 23, 23, 59);
    DateTime early = DateTime::FromParts(2026, 12, 24, 0, 1);
    // Two minutes apart, yet one calendar day: the time of day does not count.
    EXPECT_EQ(DateTimeExtension::DaySpan(early, late), 1);
    EXPECT_EQ(DateTimeExtension::DaySpan(late, early), -1);
    EXPECT_TRUE(DateTimeExtension::DiffDays(early, late));
    EXPECT_FALSE(DateTimeExtension::DiffDays(DateTime::FromParts(2026, 12, 23, 0, 0), late));
    // 31 days to the end of January, 28 for February and one more make 60.
    EXPECT_EQ(DateTimeExtension::DaySpan(DateTime::FromParts(2027, 3, 1), DateTime::FromParts(2026, 12, 31)), 60);
}

// A tick is 100 ns: 2,500,000 make 0.25 s, with trailing zeros dropped, and a single one needs all
// seven digits. The smallest value carries no offset.
TEST(DateTimeTest, Iso8601Form) {
    struct Case {
        DateTime value;
        const char* text;
    } cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime::FromParts(2026, 12, 23, 9, 5, 0), "2026-12-23T09:05:00+01:00"},
        {DateTime::FromParts(2026, 7, 1, 12, 0, 0).AddTicks(2'500'000), "2026-07-01T12:00:00.25+02:00"},
        {DateTime::FromParts(2026, 7, 1, 12, 0, 0).AddTicks(1), "2026-07-01T12:00:00.0000001+02:00"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        DateTime back;
        ASSERT_TRUE(DateTime::TryParseIso8601(c.text, back)) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
    }
}

TEST(DateTimeTest, ParsingConvertsOffsetsToLocalAndRejectsGarbage) {
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseIso8601("2026-12-23T08:00:00Z", t));
    EXPECT_EQ(t, DateTime::FromParts(2026, 12, 23, 9, 0, 0));
    // 10:00 at +03:00 is 07:00 UTC, which is 08:00 in the winter zone.
    ASSERT_TRUE(DateTime::TryParseIso8601("2026-12-23T10:00:00+03:00", t));
    EXPECT_EQ(t, DateTime::FromParts(2026, 12, 23, 8, 0, 0));
    ASSERT_TRUE(DateTime::TryParseIso8601("9000-06-01T10:00:00+02:00", t)) << "beyond the nanosecond clock";
    EXPECT_EQ(t.Year(), 9000);
    // Taking off the -14:00 offset moves it to 13:59:59 UTC on the next day, in year 10000.
    EXPECT_FALSE(DateTime::TryParseIso8601("9999-12-31T23:59:59-14:00", t)) << "past the largest date-time";
    for (const char* bad : {"", "null", "2026-13-01T00:00:00", "2026-02-30", "2026-12-23T25:00:00", "2026-12-23T10:00:00+3",
                            "2026-12-23Tab:00:00", "2026-12-23T10:00:00.+01:00"}) {
        EXPECT_FALSE(DateTime::TryParseIso8601(bad, t)) << bad;
    }
}

TEST(DateTimeTest, TimePointRoundTripAndParts) {
    DateTime d = DateTime::FromParts(2024, 2, 29, 13, 14, 15);
    EXPECT_EQ(DateTime::FromTimePoint(d.ToTimePoint()), d);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 14);
    EXPECT_EQ(d.Second(), 15);
    EXPECT_EQ(d.Date(), DateTime::FromParts(2024, 2, 29));
}

}  // namespace
