#include "platform/sys/process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace sys {
namespace {

bool IsExecutableFile(const fs::path& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

// The names to try in one place: without a trailing ".exe" first, then as given.
std::vector<std::string> Candidates(const std::string& name) {
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0)
        return {name.substr(0, name.size() - 4), name};
    return {name};
}

std::string FindIn(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    for (const auto& candidate : Candidates(name)) {
        fs::path p = fs::absolute(dir / candidate, ec);
        if (!ec && IsExecutableFile(p))
            return p.lexically_normal().string();
    }
    return "";
}

}  // namespace

std::string ExecutablePath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string FindProgramFrom(const std::string& name, const std::string& workingDir) {
    if (name.empty())
        return "";
    std::error_code ec;
    if (name.find('/') != std::string::npos) {
        fs::path base = workingDir.empty() ? fs::current_path(ec) : fs::path(workingDir);
        return FindIn(fs::path(name).is_absolute() ? fs::path("/") : base, name);
    }
    std::string exe = ExecutablePath();
    if (!exe.empty()) {
        std::string found = FindIn(fs::path(exe).parent_path(), name);
        if (!found.empty())
            return found;
    }
    std::string found = FindIn(fs::current_path(ec), name);
    if (!found.empty())
        return found;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (true) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        found = FindIn(dir.empty() ? fs::current_path(ec) : fs::path(dir), name);
        if (!found.empty())
            return found;
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return "";
}

std::string FindProgram(const std::string& name) {
    return FindProgramFrom(name, "");
}

std::string FindSystemTool(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        return "";
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        // An empty or relative entry would be the current folder in disguise.
        if (!dir.empty() && dir.front() == '/') {
            fs::path candidate = fs::path(dir) / name;
            if (IsExecutableFile(candidate))
                return candidate.lexically_normal().string();
        }
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return "";
}

}  // namespace sys
