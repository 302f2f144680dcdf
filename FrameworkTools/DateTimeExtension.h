#pragma once
#include "FrameworkTools/DateTime.h"

namespace FrameworkTools {

class DateTimeExtension {
public:
    // Whole days between the calendar dates (times of day dropped), positive when dt1 is later.
    static int DaySpan(const DateTime& dt1, const DateTime& dt2) {
        return static_cast<int>(dt1.DayNumber() - dt2.DayNumber());
    }
    // The two date-times fall on different calendar days.
    static bool DiffDays(const DateTime& dt1, const DateTime& dt2) { return DaySpan(dt1, dt2) != 0; }
};

}  // namespace FrameworkTools
