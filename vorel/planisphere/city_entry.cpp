#include "vorel/planisphere/city_entry.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
// The cursor skips blanks, then reads one field in the manner of a formatted read.
struct Fields {
    const char* at;

    void SkipBlanks() {
        while (*at != '\0' && std::isspace(static_cast<unsigned char>(*at))) ++at;
    }
    bool Word() {
        SkipBlanks();
        const char* start = at;
        while (*at != '\0' && !std::isspace(static_cast<unsigned char>(*at))) ++at;
        return at != start;
    }
    bool Float(float* out) {
        SkipBlanks();
        char* end = nullptr;
        const float value = std::strtof(at, &end);
        if (end == at)
            return false;
        at = end;
        *out = value;
        return true;
    }
    bool Int(int* out) {
        SkipBlanks();
        char* end = nullptr;
        const long value = std::strtol(at, &end, 10);
        if (end == at || value < INT_MIN || value > INT_MAX)
            return false;
        at = end;
        *out = static_cast<int>(value);
        return true;
    }
};
}  // namespace

bool ReadCityEntry(const std::string& entry, CityPlace* place) {
    if (place == nullptr)
        return false;
    std::string text = entry;
    for (char& c : text)
        if (c == '/')
            c = ' ';
    Fields fields{text.c_str()};
    float latitude = 0, longitude = 0;
    if (!fields.Word() || !fields.Word() || !fields.Float(&latitude) || !fields.Float(&longitude))
        return false;
    // A number that is no place on the globe (inf, nan, 1e9) would put the observer nowhere.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90 ||
        std::fabs(longitude) > 360)
        return false;
    place->latitude = latitude;
    place->longitude = longitude;
    int zone = 0;
    if (fields.Int(&zone))
        place->timeZone = zone;
    return true;
}
