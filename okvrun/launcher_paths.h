#pragma once
// Where the launcher lives: the course folder is the folder of its own executable.
#include <string>

struct LauncherPaths {
    std::string homeDir;   // folder of the executable; no trailing slash except for "/"
    std::string exeName;   // file name of the executable, as spelled on disk
    std::string fullPath;  // homeDir + "/" + exeName: the command that is registered
    std::string path;      // the executable's folder with its slash + exeName
};

// From the executable's absolute path, e.g. "/home/a/course/okvrun".
LauncherPaths LauncherPathsFrom(const std::string& executable);

// The executable of this process; argument 0 made absolute when the system cannot say.
std::string LauncherExecutable(const char* argument0);
