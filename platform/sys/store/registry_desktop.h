#pragma once
// The desktop's view of the file types in HKEY_CLASSES_ROOT: for each extension ".ext"
// whose class has a shell\open\command, a freedesktop MIME type application/x-ext with
// the glob *.ext and a desktop entry that runs the command on the file, so that a browser
// or a file manager opens such files with the registered program.
#include <string>

#include "platform/sys/store/registry.h"

namespace sys {

struct DesktopFolders {
    std::string dataHome;    // $XDG_DATA_HOME or ~/.local/share
    std::string configHome;  // $XDG_CONFIG_HOME or ~/.config (mimeapps.list)
};

DesktopFolders DesktopFoldersFromEnvironment();

// The desktop entry's Exec line for a registered command such as "/a b/okvrun" "%1"
// (read by ParseRegisteredCommand), "%1" becoming the file argument; "" when the command
// cannot be written as one.
std::string DesktopExecLine(const std::string& command);

// Brings the MIME packages and desktop entries that this store owns in line with the
// registry: writes the missing or changed ones, removes those whose keys are gone, then
// runs update-mime-database, update-desktop-database and xdg-mime default when something
// changed and the tools exist. A program whose path would need quoting in Exec (a course
// folder with a blank) is named through a link in $XDG_DATA_HOME/tessary/launchers/<ext>/
// when the link's path needs less, because some openers take Exec's first blank-separated
// word as the program and no escape can carry a byte that is not UTF-8. A type whose
// command cannot be written at all gets no desktop entry.
void SyncDesktopFileTypes(Registry& registry, const DesktopFolders& folders);

}  // namespace sys
