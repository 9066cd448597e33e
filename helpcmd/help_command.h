#pragma once

// Every panel's "？" button shows its help page in the outside help viewer, started by a
// command line; the panel goes on at once and does not care whether it started.

enum class HelpPage { Clock, Sphere, ElectronicPlanisphere, TraditionalPlanisphere, Solar };

// The viewer's command line for a page, e.g. "Pagora help_htm/help_clock.htm -top".
const char* HelpCommandLine(HelpPage page);

// Starts the viewer on the page; never waits and ignores failure.
void ShowHelp(HelpPage page);
