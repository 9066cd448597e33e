#pragma once
// The file type of launch scripts in the registry, and its removal.
#include <string>

#include "okvrun/launcher_paths.h"
#include "platform/sys/store/registry.h"

// What the store refused, for the message; ok when everything was written.
struct RegistryOutcome {
    bool ok = true;
    std::string message;  // "Failed to set data for 'EditFlags'"
};

RegistryOutcome RegisterType(sys::Registry& registry, const LauncherPaths& paths,
                             const std::string& ext);
RegistryOutcome UnregisterType(sys::Registry& registry, const LauncherPaths& paths,
                               const std::string& ext);

inline constexpr const char* kTrustedAppsKey =
    "\\Software\\Netscape\\Netscape Navigator\\User Trusted External Applications";
inline constexpr const char* kDefaultUserTrustedAppsKey =
    "\\.Default\\Software\\Netscape\\Netscape Navigator\\User Trusted External Applications";
inline constexpr const char* kAppPathsKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
