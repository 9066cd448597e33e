#pragma once
// Names of the dialog templates and of their controls, as the panels address them. The
// numbers are the programs' resource ids: another program's script or a test may know a
// control by its number, so a name never changes the number behind it.
namespace resources {

// Dialog templates.
inline constexpr int IDD_SOLAR_PANEL = 105;
inline constexpr int IDD_CLOCK_PANEL = 106;
inline constexpr int IDD_PLANISPHERE = 109;
inline constexpr int IDD_TRADITIONAL_CHART = 111;
inline constexpr int IDD_SPHERE_PANEL = 130;

// A static or group box that the code never addresses.
inline constexpr int IDC_UNNAMED = -1;

// Clock panel (106), shared by both models.
namespace clock {
inline constexpr int IDC_ROTATE_GROUP = 2020;
inline constexpr int IDC_ROTATE_LEFT = 2031;
inline constexpr int IDC_ROTATE_RIGHT = 2032;
inline constexpr int IDC_ROTATE_UP = 2033;
inline constexpr int IDC_ROTATE_DOWN = 2034;
inline constexpr int IDC_ROLL_CLOCKWISE = 2035;
inline constexpr int IDC_ROLL_COUNTER = 2036;
inline constexpr int IDC_FRONT_VIEW = 1071;     // "正面", first of the three view radios
inline constexpr int IDC_EQUATOR_VIEW = 1072;   // "赤道面"
inline constexpr int IDC_ECLIPTIC_VIEW = 1073;  // "黃道面"
inline constexpr int IDC_PAN_GROUP = 2137;
inline constexpr int IDC_PAN_LEFT = 2043;
inline constexpr int IDC_PAN_RIGHT = 2044;
inline constexpr int IDC_PAN_UP = 2045;
inline constexpr int IDC_PAN_DOWN = 2046;
inline constexpr int IDC_PAN_RESET = 2047;  // "還原"
inline constexpr int IDC_CLOCK_GROUP = 1042;
inline constexpr int IDC_YEAR_EDIT = 1007;
inline constexpr int IDC_YEAR_SPIN = 1008;
inline constexpr int IDC_MONTH_EDIT = 1009;
inline constexpr int IDC_MONTH_SPIN = 1010;
inline constexpr int IDC_DAY_EDIT = 1011;
inline constexpr int IDC_DAY_SPIN = 1012;
inline constexpr int IDC_HOUR_EDIT = 1013;
inline constexpr int IDC_HOUR_SPIN = 1014;
inline constexpr int IDC_RUN = 2000;  // "走"
inline constexpr int IDC_FAST_LABEL = 1052;
inline constexpr int IDC_TICK_SLIDER = 1054;
inline constexpr int IDC_SLOW_LABEL = 1053;
inline constexpr int IDC_SPEED_GROUP = 1041;
inline constexpr int IDC_STEP_DAYS_EDIT = 1017;
inline constexpr int IDC_STEP_DAYS_SPIN = 1018;
inline constexpr int IDC_STEP_HOURS_EDIT = 1019;
inline constexpr int IDC_STEP_HOURS_SPIN = 1020;
inline constexpr int IDC_TRAILS = 2001;  // "留殘影"
inline constexpr int IDC_HELP = 1092;
}  // namespace clock

// Sphere panel (130).
namespace sphere {
inline constexpr int IDC_CONSTELLATION_LIST = 3003;
inline constexpr int IDC_MAGNITUDE_LIST = 3000;
inline constexpr int IDC_MAGNITUDE_ONLY = 3001;      // "而已"
inline constexpr int IDC_MAGNITUDE_BRIGHTER = 3002;  // "以上"
inline constexpr int IDC_BOUNDARIES = 1087;
inline constexpr int IDC_CONSTELLATION_NAMES = 1088;
inline constexpr int IDC_STAR_NAMES = 1089;
inline constexpr int IDC_FIGURES = 1090;
inline constexpr int IDC_CHINESE = 1092;  // "中"
inline constexpr int IDC_ENGLISH = 1093;  // "英"
inline constexpr int IDC_EQUATOR = 2008;
inline constexpr int IDC_ECLIPTIC = 2010;
inline constexpr int IDC_PLANETS = 1091;
inline constexpr int IDC_PROJECT_ON_SPHERE = 1094;
inline constexpr int IDC_SCALES = 2009;
inline constexpr int IDC_GRID = 2011;
inline constexpr int IDC_BRIGHTNESS = 1070;
inline constexpr int IDC_SKY_OPACITY = 1071;
inline constexpr int IDC_SPHERE_OPACITY = 1072;
inline constexpr int IDC_TRADITIONAL_CHART = 1100;  // "傳統星座盤"
inline constexpr int IDC_PLANISPHERE = 1099;        // "電子星座盤"
inline constexpr int IDC_BACK_TO_TEXT = 1128;       // "回到【文字說明】"
inline constexpr int IDC_HELP = 1124;
}  // namespace sphere

// Electronic planisphere (109).
namespace planisphere {
inline constexpr int IDC_CITY_LIST = 1099;
inline constexpr int IDC_LONGITUDE = 1107;
inline constexpr int IDC_LATITUDE = 1108;
inline constexpr int IDC_ELEVATION = 1117;
inline constexpr int IDC_DIRECTION_LIST = 1106;
inline constexpr int IDC_AZIMUTH = 1114;
inline constexpr int IDC_FIELD = 1118;
inline constexpr int IDC_SPHERE_MODE = 1120;       // "天球"
inline constexpr int IDC_PLANISPHERE_MODE = 1121;  // "星座盤"
inline constexpr int IDC_ZENITH_VIEW = 1122;
inline constexpr int IDC_HELP = 1125;
inline constexpr int IDC_CLOSE = 2;  // "結束": IDCANCEL
}  // namespace planisphere

// Traditional planisphere (111).
namespace chart {
inline constexpr int IDC_BACK = 1103;     // "<<"
inline constexpr int IDC_STEP = 1105;     // horizontal spin, steps 0 .. 10
inline constexpr int IDC_FORWARD = 1102;  // ">>"
inline constexpr int IDC_CLOSE = 2;       // "結束": IDCANCEL
inline constexpr int IDC_HELP = 1126;
}  // namespace chart

// Solar panel (105).
namespace solar {
inline constexpr int IDC_BODY_LIST = 1099;
inline constexpr int IDC_HELP = 1086;
inline constexpr int IDC_PARTS_GROUP = 1040;
inline constexpr int IDC_ALL_PARTS = 2002;
inline constexpr int IDC_ORBIT = 2003;
inline constexpr int IDC_ORBIT_PLANE = 2004;
inline constexpr int IDC_AXIS = 2005;
inline constexpr int IDC_NAME = 2006;
inline constexpr int IDC_BODY = 2007;
inline constexpr int IDC_ADJUSTED_ORBITS = 2012;
inline constexpr int IDC_REFERENCE_GROUP = 1041;
inline constexpr int IDC_EQUATOR = 2008;
inline constexpr int IDC_EQUATOR_PLANE = 2009;
inline constexpr int IDC_ECLIPTIC = 2010;
inline constexpr int IDC_ECLIPTIC_PLANE = 2011;
inline constexpr int IDC_DARK_LABEL = 1055;
inline constexpr int IDC_BRIGHTNESS = 1070;
inline constexpr int IDC_BRIGHT_LABEL = 1056;
inline constexpr int IDC_BACK_TO_TEXT = 1128;
}  // namespace solar

}  // namespace resources
