// How the electronic planisphere reads its city entries and steers with the keys.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sys/big5.h"
#include "platform/win/constants.h"
#include "resources/cities/city_list.h"
#include "vorel/planisphere/chart_projection.h"
#include "vorel/planisphere/city_entry.h"
#include "vorel/planisphere/steering.h"

namespace {

struct CityCase {
    const char* name;
    const char* entry;
    bool changes;
    float latitude, longitude;
    int zone;
};

class CityEntry : public ::testing::TestWithParam<CityCase> {};

TEST_P(CityEntry, ReadsOnlyWhatIsAPlace) {
    const CityCase& c = GetParam();
    CityPlace place{-1, -2, -3};  // the previous city's place
    EXPECT_EQ(ReadCityEntry(c.entry, &place), c.changes) << c.entry;
    EXPECT_FLOAT_EQ(place.latitude, c.changes ? c.latitude : -1);
    EXPECT_FLOAT_EQ(place.longitude, c.changes ? c.longitude : -2);
    EXPECT_EQ(place.timeZone, c.zone);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CityEntry,
    ::testing::Values(
        CityCase{"taipei", "台灣:台北/Taiwan:Taipei/25.08/-121.53/-8", true, 25.08f, -121.53f, -8},
        CityCase{"new_york_three_words", "美國:紐約/USA:NY:New/York/40.75/74.00/5", false, 0, 0,
                 -3},
        CityCase{"north_pole", "北極/North/Pole/90/0/0", false, 0, 0, -3},
        CityCase{"half_hour_zone", "阿富汗:卡布爾/Afghanistan:Kabul/34.5/-69.17/-4.5/", true, 34.5f,
                 -69.17f, -4},
        CityCase{"no_zone", "A/B/10/20", true, 10, 20, -3},
        CityCase{"longitude_missing", "A/B/10/east/3", false, 0, 0, -3},
        CityCase{"not_a_number", "A/B/nan/20/1", false, 0, 0, -3},
        CityCase{"off_the_globe", "A/B/95/20/1", false, 0, 0, -3},
        CityCase{"empty", "", false, 0, 0, -3},
        CityCase{"huge_zone", "A/B/1/2/99999999999999", true, 1, 2, -3}),
    [](const auto& info) { return std::string(info.param.name); });

// Every place of the shipped list reads as a place, or is one of the entries whose names
// have more words than two (they keep the previous place by design of the list).
TEST(CityList, ShippedEntriesAreReadAsTheListIntends) {
    int places = 0, kept = 0;
    for (int i = 0; i < resources::kCityListEntries; ++i) {
        CityPlace place;
        if (ReadCityEntry(sys::Big5ToUtf8(resources::cityList[i]), &place))
            ++places;
        else
            ++kept;
    }
    EXPECT_GT(places, 100);
    // The divider, the final empty entry, the poles and the names of three words and more.
    EXPECT_GE(kept, 4);
    CityPlace taipei;
    ASSERT_TRUE(ReadCityEntry(sys::Big5ToUtf8(resources::cityList[0]), &taipei));
    EXPECT_NEAR(taipei.latitude, 25.08, 0.01);
    EXPECT_NEAR(taipei.longitude, -121.53, 0.01);
}

// A key pressed again within the repeat time steps one more, up to five.
TEST(Steering, HeldKeyAcceleratesToFiveAndStays) {
    Steering s;
    DWORD now = 1000;
    int steps[7];
    for (int& step : steps) {
        const int before = s.azimuth;
        Steer(s, VK_RIGHT, now);
        step = s.azimuth - before;
        now += 30;
    }
    EXPECT_EQ(std::vector<int>(steps, steps + 7), (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
    // A pause longer than the repeat time, or another key, starts at one again.
    Steer(s, VK_RIGHT, now + kKeyRepeatMs + 1);
    EXPECT_EQ(s.keyStep, 1);
    Steer(s, VK_LEFT, now + kKeyRepeatMs + 2);
    EXPECT_EQ(s.keyStep, 1);
}

struct SteerCase {
    const char* name;
    Steering start;
    UINT key;
    Steering end;  // azimuth, elevation, field
    bool beep;
    SteerAction action;
};

class SteeringLimits : public ::testing::TestWithParam<SteerCase> {};

TEST_P(SteeringLimits, ClampsWithABeep) {
    const SteerCase& c = GetParam();
    Steering s = c.start;
    const SteerResult r = Steer(s, c.key, 100000);
    EXPECT_EQ(s.azimuth, c.end.azimuth);
    EXPECT_EQ(s.elevation, c.end.elevation);
    EXPECT_EQ(s.fieldOfView, c.end.fieldOfView);
    EXPECT_EQ(r.beep, c.beep);
    EXPECT_EQ(r.action, c.action);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SteeringLimits,
    ::testing::Values(
        SteerCase{
            "right_past_359", {359, 45, 45}, VK_RIGHT, {0, 45, 45}, false, SteerAction::UpdateView},
        SteerCase{"left_from_north_360",
                  {360, 45, 45},
                  VK_LEFT,
                  {359, 45, 45},
                  false,
                  SteerAction::UpdateView},
        SteerCase{
            "left_past_0", {0, 45, 45}, VK_LEFT, {359, 45, 45}, false, SteerAction::UpdateView},
        SteerCase{"field_above_elevation",
                  {0, 10, 14},
                  VK_PRIOR,
                  {0, 10, 14},
                  true,
                  SteerAction::UpdateView},
        SteerCase{"field_below_elevation",
                  {0, 10, 13},
                  VK_PRIOR,
                  {0, 10, 14},
                  false,
                  SteerAction::UpdateView},
        SteerCase{
            "field_at_most_75", {0, 90, 75}, VK_PRIOR, {0, 90, 75}, true, SteerAction::UpdateView},
        SteerCase{
            "field_at_least_3", {0, 45, 3}, VK_NEXT, {0, 45, 3}, true, SteerAction::UpdateView},
        SteerCase{
            "elevation_at_most_90", {0, 90, 45}, VK_UP, {0, 90, 45}, true, SteerAction::UpdateView},
        SteerCase{"view_not_below_horizon",
                  {0, 41, 45},
                  VK_DOWN,
                  {0, 41, 45},
                  true,
                  SteerAction::UpdateView},
        SteerCase{"shift_switches_mode",
                  {0, 45, 45},
                  VK_SHIFT,
                  {0, 45, 45},
                  false,
                  SteerAction::SwitchMode},
        SteerCase{"space_gives_view_the_keys",
                  {0, 45, 45},
                  VK_SPACE,
                  {0, 45, 45},
                  false,
                  SteerAction::FocusView},
        SteerCase{
            "other_key_redraws", {7, 45, 45}, 'A', {7, 45, 45}, false, SteerAction::UpdateView}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Angular distance from the pole becomes distance from the chart's centre.
TEST(ChartImage, DistanceFromTheCentreIsThePolarDistance) {
    struct Case {
        const char* name;
        float declination, rightAscension;  // degrees
    };
    const float pi = 3.1415926f;
    for (const Case& c : {Case{"pole", 90, 0}, Case{"equator_0h", 0, 0}, Case{"equator_6h", 0, 90},
                          Case{"minus_30", -30, 200}, Case{"near_south_pole", -89.9f, 45}}) {
        const float d = c.declination * pi / 180, a = c.rightAscension * pi / 180;
        const D3DVECTOR p{50 * std::cos(d) * std::cos(a), 50 * std::sin(d),
                          50 * std::cos(d) * std::sin(a)};
        const D3DVECTOR q = ChartImage(p, 50);
        EXPECT_FLOAT_EQ(q.y, 50) << c.name;
        EXPECT_NEAR(std::hypot(q.x, q.z), 50 * (pi / 2 - d), 1e-3) << c.name;
        if (c.declination < 90) {  // the direction of its right ascension
            EXPECT_NEAR(std::atan2(q.z, q.x), std::atan2(std::sin(a), std::cos(a)), 1e-4) << c.name;
        }
    }
    // The south pole itself has no direction; it must still land on the outer circle.
    const D3DVECTOR south = ChartImage({0, -1, 0}, 1);
    EXPECT_TRUE(std::isfinite(south.x) && std::isfinite(south.z));
    EXPECT_NEAR(std::hypot(south.x, south.z), pi, 1e-5);
    const D3DVECTOR north = ChartImage({0, 1, 0}, 1);
    EXPECT_EQ(north.x, 0);
    EXPECT_EQ(north.z, 0);
}

}  // namespace
