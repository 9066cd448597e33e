#pragma once
// Reading an observer's place from an entry of the city list: "Chinese name/English
// name/latitude/longitude/zone", read after every "/" has become a blank, so the two
// words before the numbers must be the names.
#include <string>

struct CityPlace {
    float latitude = 0;   // degrees, north positive
    float longitude = 0;  // degrees, west positive
    int timeZone = 0;     // hours to add to local time for universal time
};

// Reads the entry into `place`. The place changes only when both the latitude and the
// longitude read as numbers of the globe; names of more than two words ("北極/North/Pole")
// and damaged entries leave it as it was. The zone, when it reads, is taken up to its
// first non-digit (-4.5 gives -4), as the list's readers always took it.
bool ReadCityEntry(const std::string& entry, CityPlace* place);
