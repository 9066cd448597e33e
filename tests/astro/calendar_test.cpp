#include "astro/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Date {
    int day, month, year, hour;
};

std::string Show(const Date& d) {
    return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year) +
           " " + std::to_string(d.hour) + "h";
}

Date FromMjd(double mjd) {
    Date d{};
    CalendarDate(mjd, d.day, d.month, d.year, d.hour);
    return d;
}

bool JulianLeap(int y) {
    return y % 4 == 0;
}
bool GregorianLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int month, int year) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2)
        return kDays[month - 1];
    bool gregorian = year > 1582;
    return (gregorian ? GregorianLeap(year) : JulianLeap(year)) ? 29 : 28;
}

}  // namespace

TEST(ModifiedJulianDay, KnownDates) {
    struct Row {
        const char* what;
        Date date;
        double mjd;
    };
    const Row rows[] = {
        {"MJD epoch", {17, 11, 1858, 0}, 0.0},
        {"J2000 noon", {1, 1, 2000, 12}, 51544.5},
        {"model epoch", {1, 1, 1999, 0}, 51179.0},
        {"last Julian day", {4, 10, 1582, 0}, -100841.0},
        {"first Gregorian day", {15, 10, 1582, 0}, -100840.0},
        {"Julian leap day 1500", {29, 2, 1500, 0}, -131009.0},
        {"year 0 (astronomical)", {1, 1, 0, 0}, -678943.0},
        {"negative year", {1, 3, -1000, 0}, -1044133.0},
    };
    for (const auto& r : rows) {
        EXPECT_DOUBLE_EQ(ModifiedJulianDay(r.date.day, r.date.month, r.date.year, r.date.hour),
                         r.mjd)
            << r.what << " " << Show(r.date);
    }
}

TEST(ModifiedJulianDay, CalendarReformSkipsTenDays) {
    struct Row {
        Date before, after;
    };
    const Row rows[] = {
        {{4, 10, 1582, 0}, {15, 10, 1582, 0}},  // the reform: 5-14 October never existed
        {{28, 2, 1500, 0}, {29, 2, 1500, 0}},   // 1500 is a Julian leap year
        {{28, 2, 1700, 0}, {1, 3, 1700, 0}},    // 1700 is not a Gregorian one
        {{28, 2, 2000, 0}, {29, 2, 2000, 0}},   // 2000 is
        {{31, 12, 1999, 0}, {1, 1, 2000, 0}},
    };
    for (const auto& r : rows) {
        double a = ModifiedJulianDay(r.before.day, r.before.month, r.before.year, 0);
        double b = ModifiedJulianDay(r.after.day, r.after.month, r.after.year, 0);
        EXPECT_DOUBLE_EQ(b - a, 1.0) << Show(r.before) << " -> " << Show(r.after);
    }
}

TEST(ModifiedJulianDay, OutOfRangeFieldsGiveTheNeighbouringDate) {
    struct Row {
        const char* what;
        Date odd, same;
    };
    const Row rows[] = {
        {"month 13", {1, 13, 1999, 0}, {1, 1, 2000, 0}},
        {"month 0", {1, 0, 2000, 0}, {1, 12, 1999, 0}},
        {"day 0", {0, 3, 2000, 0}, {29, 2, 2000, 0}},
        {"hour 24", {31, 12, 1999, 24}, {1, 1, 2000, 0}},
        {"hour -1", {1, 1, 2000, -1}, {31, 12, 1999, 23}},
    };
    for (const auto& r : rows) {
        EXPECT_DOUBLE_EQ(ModifiedJulianDay(r.odd.day, r.odd.month, r.odd.year, r.odd.hour),
                         ModifiedJulianDay(r.same.day, r.same.month, r.same.year, r.same.hour))
            << r.what;
    }
}

TEST(CalendarDate, LeapDayLastHourAndTheHourAfter) {
    double mjd = ModifiedJulianDay(29, 2, 2000, 23);
    Date d = FromMjd(mjd);
    EXPECT_EQ(Show(d), "29.2.2000 23h");
    EXPECT_EQ(Show(FromMjd(mjd + 1.0 / 24)), "1.3.2000 0h");
}

TEST(CalendarDate, InvertsEveryDayFromYearMinus999To9999) {
    // Walk the calendar day by day: every valid date must come back unchanged, with
    // every whole hour, and consecutive dates must be exactly one day apart.
    int failures = 0;
    double previous = ModifiedJulianDay(31, 12, -1000, 0);
    for (int year = -999; year <= 9999 && failures < 10; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(month, year); ++day) {
                if (year == 1582 && month == 10 && day > 4 && day < 15)
                    continue;
                int hour = (day * 7 + month * 3 + year) % 24;
                if (hour < 0)
                    hour += 24;
                double mjd = ModifiedJulianDay(day, month, year, hour);
                Date back = FromMjd(mjd);
                Date want{day, month, year, hour};
                if (Show(back) != Show(want) || std::floor(mjd) - previous != 1.0) {
                    ADD_FAILURE() << Show(want) << " came back as " << Show(back) << " (mjd " << mjd
                                  << ", previous day " << previous << ")";
                    ++failures;
                }
                previous = std::floor(mjd);
            }
        }
    }
}

TEST(CalendarDate, EveryWholeHourComesBackAsItself) {
    // A whole hour is an inexact binary fraction; the result must not round down.
    const Date days[] = {{1, 1, 1999, 0}, {15, 10, 1582, 0}, {4, 10, 1582, 0},
                         {1, 1, -999, 0}, {31, 12, 9999, 0}, {29, 2, 2000, 0}};
    for (const auto& base : days) {
        for (int hour = 0; hour < 24; ++hour) {
            Date want{base.day, base.month, base.year, hour};
            EXPECT_EQ(Show(FromMjd(ModifiedJulianDay(base.day, base.month, base.year, hour))),
                      Show(want));
        }
    }
}
