#include "okvrun/launcher_paths.h"

#include <filesystem>

#include "platform/sys/process.h"

LauncherPaths LauncherPathsFrom(const std::string& executable) {
    LauncherPaths paths;
    size_t slash = executable.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : executable.substr(0, slash + 1);
    paths.exeName = slash == std::string::npos ? executable : executable.substr(slash + 1);
    paths.homeDir = folder;
    // The root keeps its slash, any other folder loses it.
    if (paths.homeDir.size() > 1 && paths.homeDir.back() == '/')
        paths.homeDir.pop_back();
    paths.fullPath = paths.homeDir + "/" + paths.exeName;
    paths.path = folder + paths.exeName;
    return paths;
}

std::string LauncherExecutable(const char* argument0) {
    std::string exe = sys::ExecutablePath();
    if (!exe.empty() || !argument0)
        return exe;
    std::error_code ec;
    return std::filesystem::absolute(argument0, ec).lexically_normal().string();
}
