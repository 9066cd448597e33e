#include "platform/sys/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sys {
namespace {

bool OnlyTheUserWrites(const struct stat& s) {
    return s.st_uid == geteuid() && (s.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool IsPrivateFolder(const std::string& folder) {
    struct stat s {};
    return !folder.empty() && stat(folder.c_str(), &s) == 0 && S_ISDIR(s.st_mode) &&
           OnlyTheUserWrites(s);
}

bool MakePrivateFolder(const std::string& folder) {
    if (folder.empty())
        return false;
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        const std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (at == std::string::npos)
            break;
    }
    return IsPrivateFolder(folder);
}

int OpenPrivateFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat s {};
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) || !OnlyTheUserWrites(s)) {
        close(fd);
        return -1;
    }
    return fd;
}

void CloseFile(int fd) {
    if (fd >= 0)
        close(fd);
}

}  // namespace sys
