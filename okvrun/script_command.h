#pragma once
// A command of a launch script: a program inside the course folder, then its arguments.
// Scripts come from web pages, so a program outside the course folder is never started.
#include <string>
#include <vector>

enum class CommandCheck {
    Ok,       // program is an existing file inside the course folder
    Empty,    // nothing to start
    Missing,  // no such file
    Outside,  // absolute, or resolves (through "..", or a link) outside the course folder
};

struct ScriptCommand {
    CommandCheck check = CommandCheck::Empty;
    std::string program;            // resolved path of the file to start
    std::vector<std::string> args;  // the words after the program
};

// Splits value into words (blanks separate, double quotes group), takes the first word as
// a path relative to homeDir (backslashes read as slashes; a trailing ".exe" may be left
// off on disk) and checks where it really leads.
ScriptCommand ResolveScriptCommand(const std::string& homeDir, const std::string& value);

