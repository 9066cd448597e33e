// The lists the templates fill their drop-down boxes with. The constellation, magnitude and
// city lists are the catalogue's and the city table's data.
#include <iterator>

#include "platform/sys/big5.h"
#include "resources/catalog/catalog.h"
#include "resources/cities/city_list.h"
#include "resources/dialogs/templates_internal.h"

namespace resources {

namespace {

std::vector<std::string> FromUtf8(std::initializer_list<const char*> items) {
    std::vector<std::string> out;
    for (const char* item : items) out.push_back(sys::Utf8ToBig5(item));
    return out;
}

std::vector<std::string> FromBig5(const char* const* items, int count) {
    return std::vector<std::string>(items, items + count);
}

}  // namespace

std::vector<std::string> ConstellationListItems() {
    return FromBig5(catalog::constellationList, catalog::kConstellationListCount);
}

std::vector<std::string> MagnitudeListItems() {
    return FromBig5(catalog::magnitudeList, catalog::kMagnitudeListCount);
}

std::vector<std::string> CityListItems() {
    return FromBig5(cityList, kCityListEntries);
}

std::vector<std::string> DirectionListItems() {
    return FromBig5(directionList, kDirectionCount);
}

std::vector<std::string> BodyListItems() {
    return FromUtf8({"所有星球", "月球", "水星", "金星", "地球", "火星", "木星", "土星", "天王星",
                     "海王星", "冥王星"});
}

const win::DialogTemplate* FindDialogTemplate(int id) {
    static const win::DialogTemplate* const kAll[] = {&kClockPanel, &kSpherePanel, &kPlanisphere,
                                                      &kTraditionalChart, &kSolarPanel};
    for (const win::DialogTemplate* t : kAll)
        if (t->id == id)
            return t;
    return nullptr;
}

}  // namespace resources
