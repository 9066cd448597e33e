#include "astro/calendar.h"

#include <cmath>

double ModifiedJulianDay(int day, int month, int year, int hour) {
    // The reform test uses the date as entered, before January and February are
    // counted as months 13 and 14 of the previous year.
    const double ordinal = year * 10000.0 + month * 100.0 + day;
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    int leapDays;
    if (ordinal > 15821004.1) {
        leapDays = year / 400 - year / 100 + year / 4;
    } else {
        leapDays = static_cast<int>(std::floor((year + 4716) / 4.0) - 2 - 1179);
    }
    return std::floor(30.6001 * (month + 1)) + (leapDays + (365 * year - 679004)) + day +
           hour / 24.0;
}

void CalendarDate(double mjd, int& day, int& month, int& year, int& hour) {
    const double jd = mjd + 2400000.5;
    const double z = std::floor(jd + 0.5);
    double a;
    if (z >= 2299161) {
        const int alpha = static_cast<int>(std::floor((z - 1867216.25) / 36524.25));
        a = alpha - std::floor(alpha / 4.0) + z + 1525;
    } else {
        a = z + 1524;
    }
    const int c = static_cast<int>(std::floor((a - 122.1) / 365.25));
    const double daysBefore = std::floor(c / 4.0) + c * 365.0;
    const int e = static_cast<int>(std::floor((a - daysBefore) / 30.6001));
    day = static_cast<int>(std::floor(a - daysBefore + 0.5) - std::floor(e * 30.6001));
    month = static_cast<int>((e - 1) - std::floor(e / 14.0) * 12);
    year = static_cast<int>((c - 4715) - std::floor((month + 7) / 10.0));
    // The extra 0.00001 day keeps a whole hour from rounding down to the hour before.
    hour = static_cast<int>((jd + 0.50001 - z) * 24);
}
