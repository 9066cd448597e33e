#pragma once
// The Exec key of a desktop entry: a registered command such as "/a/okvrun" "%1" turned into
// a line every desktop opener reads the same way, with its quoting and the entry file's
// own string escapes.
#include <string>
#include <vector>

namespace sys {

// How much an argument needs to stand in Exec, from least to most.
enum class ExecForm {
    Plain,            // written as it is
    Quoted,           // needs quotes for blanks only
    Escaped,          // needs quotes and escapes (quotes, $, newline, tab, ...)
    Unrepresentable,  // not valid UTF-8, or a control character without an escape
};

ExecForm ExecFormOf(const std::string& arg);

// A registered command read back: the quoted program, or for an unquoted command the whole
// text before a trailing "%1" (never a shorter prefix that happens to name a file).
struct ParsedCommand {
    std::string program;
    std::vector<std::string> args;  // "%1", "%L" and "%l" stand for the file
};
ParsedCommand ParseRegisteredCommand(const std::string& command);

// The command for the registry: program and document quoted, "/a b/okvrun" "%1".
std::string RegisteredCommand(const std::string& program);

// The Exec value for program and args as it stands in the entry file (string escapes
// applied); the file argument becomes %f, added at the end when the command has none.
// False when some argument cannot be written at all.
bool ExecLine(const std::string& program, const std::vector<std::string>& args, std::string* line);

}  // namespace sys
