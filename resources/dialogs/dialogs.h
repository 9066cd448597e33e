#pragma once
// The dialog templates of both models (clock panel 106, solar panel 105, sphere panel 130,
// electronic planisphere 109, traditional planisphere 111) and the lists they are filled
// with.
#include <string>
#include <vector>

#include "platform/win/dialog_template.h"

namespace resources {

// The template with that resource id, or null.
const win::DialogTemplate* FindDialogTemplate(int id);

// List contents, Big5, in list order.
std::vector<std::string> ConstellationListItems();  // sphere panel 3003, 105 entries
std::vector<std::string> MagnitudeListItems();      // sphere panel 3000
std::vector<std::string> CityListItems();           // electronic planisphere 1099
std::vector<std::string> DirectionListItems();      // electronic planisphere 1106
std::vector<std::string> BodyListItems();           // solar panel 1099

}  // namespace resources
