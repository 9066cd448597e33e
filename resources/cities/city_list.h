#pragma once
// The electronic planisphere's place list and viewing-direction list, Big5 texts in the
// order the combo boxes show them. A city entry is "Chinese name/English name/latitude/
// longitude/zone": latitude north positive, longitude west positive, zone the hours to add
// to local time for universal time. The program reads an entry after turning every "/"
// into a blank, so only names of exactly two words yield a place.

namespace resources {

inline constexpr int kCityCount = 167;                   // entries, the divider included
inline constexpr int kCityListEntries = kCityCount + 1;  // and the final empty entry
inline constexpr int kDirectionCount = 9;                // 0° to 360° in steps of 45°

extern const char* const cityList[kCityListEntries];
extern const char* const directionList[kDirectionCount];

}  // namespace resources
