// The programs' image resources: the earth and planet maps and the two icons.
#pragma once

namespace resources {

// Path in the Qt resource system (":/images/...") of the image resource called name,
// compared without regard to case ("xearth", "XMOON", "SFERION"); nullptr when the
// programs have no such resource.
const char* FindImageResource(const char* name);

}  // namespace resources
