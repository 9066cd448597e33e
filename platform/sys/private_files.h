#pragma once
// Folders and files that the user alone can write: for data that is handed to a library
// which trusts it (a driver's program binaries), so that no one else's file, or a link
// that a write would follow, can stand in a place the program reads or writes.
#include <string>

namespace sys {

// True when folder is a folder of the user's that no one else may write.
bool IsPrivateFolder(const std::string& folder);

// Makes folder and those above it that are missing, each for the user alone (0700); true
// when folder is then private (IsPrivateFolder).
bool MakePrivateFolder(const std::string& folder);

// Opens path for reading when it is a regular file of the user's that no one else may
// write, without waiting on anything else (a pipe under its name would wait for a writer
// for ever); the descriptor, or -1.
int OpenPrivateFile(const std::string& path);

// Closes a descriptor from OpenPrivateFile that no one took over.
void CloseFile(int fd);

}  // namespace sys
