#pragma once

// Civil calendar dates and the Modified Julian Day (days since 17 November 1858, 0 h).
// Dates after 4 October 1582 are Gregorian, earlier ones Julian; years are
// astronomical (year 0 exists). Out-of-range months, days and hours are not rejected:
// they give the arithmetically neighbouring date, which the clock panel relies on when
// it steps past the end of a month.

double ModifiedJulianDay(int day, int month, int year, int hour);

// The inverse for a whole hour: day, month, year and hour of an MJD.
void CalendarDate(double mjd, int& day, int& month, int& year, int& hour);
