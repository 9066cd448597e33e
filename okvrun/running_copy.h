#pragma once
// Whether a program already runs, and if so its main window brought to the front.
#include <string>

// command is the course folder + "/" + the script's value. True when a process of that
// program has a titled top-level window that was activated; a minimised window of the
// program is restored (with a beep) on the way.
bool IsRunning(const std::string& command);

// The file name that IsRunning looks for: the text after the last slash, cut at a double
// quote. Arguments are part of it, so a command with arguments never matches.
std::string RunningName(const std::string& command);

// Process file names compared without regard to case, a trailing ".exe" on either side
// ignored.
bool SameProgramName(const std::string& a, const std::string& b);
