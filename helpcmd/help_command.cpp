#include "helpcmd/help_command.h"

#include "platform/sys/process.h"

const char* HelpCommandLine(HelpPage page) {
    switch (page) {
        case HelpPage::Clock:
            return "Pagora help_htm/help_clock.htm -top";
        case HelpPage::Sphere:
            return "Pagora help_htm/help_vorel.htm -top";
        case HelpPage::ElectronicPlanisphere:
            return "Pagora help_htm/help_new.htm -top";
        case HelpPage::TraditionalPlanisphere:
            return "Pagora help_htm/help_old.htm -top";
        case HelpPage::Solar:
            return "Pagora help_htm/help_solar.htm -top";
    }
    return "Pagora help_htm/help_clock.htm -top";
}

void ShowHelp(HelpPage page) {
    // A viewer that cannot be started is no concern of the panel.
    (void)WinExec(HelpCommandLine(page), SW_SHOW);
}
