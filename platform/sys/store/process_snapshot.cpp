// Read from /proc. The executable link is readable only for our own processes (or with
// privileges); for others the start command and the short name stand in.
#include "platform/sys/store/process_snapshot.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sys {
namespace {

namespace fs = std::filesystem;

std::string FileNamePart(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadFirst(const fs::path& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    text.resize(limit);
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::string ExeLink(const fs::path& dir) {
    char buffer[4096];
    ssize_t n = readlink((dir / "exe").c_str(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return "";
    std::string path(buffer, static_cast<size_t>(n));
    // A replaced or removed executable is still the same program.
    const std::string deleted = " (deleted)";
    if (path.ends_with(deleted))
        path.resize(path.size() - deleted.size());
    return path;
}

}  // namespace

bool TakeProcessSnapshot(std::vector<ProcessEntry>* processes) {
    processes->clear();
    std::error_code ec;
    fs::directory_iterator it("/proc", ec);
    if (ec)
        return false;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        ProcessEntry entry;
        entry.pid = std::atoi(name.c_str());
        entry.exePath = ExeLink(it->path());
        if (!entry.exePath.empty()) {
            entry.exeFile = FileNamePart(entry.exePath);
        } else {
            std::string command = ReadFirst(it->path() / "cmdline", 4096);
            command = command.substr(0, command.find('\0'));
            if (!command.empty()) {
                entry.exeFile = FileNamePart(command);
            } else {
                std::string comm = ReadFirst(it->path() / "comm", 64);
                if (!comm.empty() && comm.back() == '\n')
                    comm.pop_back();
                entry.exeFile = comm;
            }
        }
        // A process that ended while we looked has nothing left to read.
        if (entry.exeFile.empty())
            continue;
        processes->push_back(std::move(entry));
    }
    std::sort(processes->begin(), processes->end(),
              [](const ProcessEntry& a, const ProcessEntry& b) { return a.pid < b.pid; });
    return true;
}

}  // namespace sys
