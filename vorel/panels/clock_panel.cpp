#include "vorel/panels/clock_panel.h"
