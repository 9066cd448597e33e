// The observer's sky of the electronic planisphere against the real sky: five bright stars
// at three cities and three dates, as a full ephemeris places them. The model turns the
// earth by one clock for every city (nine hours ahead of universal time) and keeps the
// stars at their J2000 places (no precession, nutation, aberration or refraction): against
// the ephemeris at that clock every star must stand within a degree. The same clock time
// in the city's own zone is printed beside it, to show what the single clock costs.
#include <cmath>
#include <cstdio>

#include "../shell/shell_fixture.h"
#include "astro/calendar.h"
#include "platform/win/controls.h"
#include "real_sky_table.h"
#include "resources/cities/city_list.h"
#include "resources/dialogs/control_ids.h"

namespace shelltest {
namespace {

constexpr double kPi = 3.14159265358979;

double Wrap180(double degrees) {
    return std::remainder(degrees, 360.0);
}

TEST_F(ShellTest, ObserverSkyAgreesWithTheRealSky) {
    CMainView* view = Start<CMainView>();
    ASSERT_NE(view, nullptr);
    view->OpenPlanisphere();
    CPlanisphereDlg* dlg = view->m_planispherePanel.get();
    ASSERT_NE(dlg, nullptr);
    win::ComboBox cities(dlg->GetDlgItem(resources::planisphere::IDC_CITY_LIST));
    const double epoch = ModifiedJulianDay(1, 1, 1999, 0);
    double worstAltitude = 0, worstAzimuth = 0, worstLocal = 0;
    for (const realsky::Row& row : realsky::kRows) {
        const realsky::City& city = realsky::kCities[row.city];
        // The city as the list holds it.
        int index = -1;
        for (int i = 0; i < cities.GetCount() && index < 0; ++i)
            if (sys::Big5ToUtf8(cities.GetLBText(i)).find(city.name) != std::string::npos)
                index = i;
        ASSERT_GE(index, 0) << city.name;
        cities.SetCurSel(index);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(resources::planisphere::IDC_CITY_LIST, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(cities.Handle()));
        ASSERT_NEAR(dlg->Place().latitude, city.latitude, 0.01) << city.name;
        ASSERT_NEAR(dlg->Place().longitude, city.longitude, 0.01) << city.name;
        // The clock at that date and hour; the frame turns the earth under the horizon.
        view->m_clockPanel->m_dayOffset =
            ModifiedJulianDay(row.day, row.month, row.year, row.hour) - epoch;
        view->Refresh();
        const realsky::Star& star = realsky::kStars[row.star];
        const double a = star.ra * kPi / 180, d = star.dec * kPi / 180;
        const D3DVECTOR onSphere{static_cast<float>(50 * std::cos(d) * std::cos(a)),
                                 static_cast<float>(50 * std::sin(d)),
                                 static_cast<float>(50 * std::cos(d) * std::sin(a))};
        D3DVECTOR world, local;
        view->sphereFrame->Transform(&world, &onSphere);
        dlg->Frames().horizon->InverseTransform(&local, &world);
        const double r = std::sqrt(local.x * local.x + local.y * local.y + local.z * local.z);
        const double altitude = std::asin(local.y / r) * 180 / kPi;
        const double azimuth = std::fmod(std::atan2(local.x, local.z) * 180 / kPi + 360, 360);
        const double dAlt = altitude - row.altitude;
        // Azimuth is ill-defined near the zenith and the pole: weigh it by cos(altitude).
        const double dAz = Wrap180(azimuth - row.azimuth) * std::cos(row.altitude * kPi / 180);
        const double dLocal = altitude - row.localAltitude;
        std::printf("%-7s %04d-%02d-%02d %02dh %-10s model az %7.2f alt %6.2f | ephemeris az %7.2f "
                    "alt %6.2f, d %+5.2f %+5.2f | at the city's own clock d alt %+6.2f\n",
                    city.name, row.year, row.month, row.day, row.hour, star.name, azimuth, altitude,
                    row.azimuth, row.altitude, Wrap180(azimuth - row.azimuth), dAlt, dLocal);
        EXPECT_NEAR(dAlt, 0, 1.0) << city.name << " " << star.name << " " << row.year;
        EXPECT_NEAR(dAz, 0, 1.0) << city.name << " " << star.name << " " << row.year;
        worstAltitude = std::max(worstAltitude, std::fabs(dAlt));
        worstAzimuth = std::max(worstAzimuth, std::fabs(dAz));
        worstLocal = std::max(worstLocal, std::fabs(dLocal));
    }
    std::printf("worst: altitude %.2f°, azimuth on the sky %.2f°; against the city's own clock "
                "the altitude is off by up to %.2f°\n",
                worstAltitude, worstAzimuth, worstLocal);
    view->DestroyWindow();
}

}  // namespace
}  // namespace shelltest
