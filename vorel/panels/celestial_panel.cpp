#include "vorel/panels/celestial_panel.h"
