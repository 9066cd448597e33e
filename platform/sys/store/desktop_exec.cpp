#include "platform/sys/store/desktop_exec.h"

#include <string_view>

#include "platform/sys/big5.h"
#include "platform/sys/process.h"

namespace sys {
namespace {

// Characters the Exec key reserves: an argument holding one must be quoted.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Inside quotes these four take a backslash.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

bool IsFileArgument(const std::string& word) {
    return word == "%1" || word == "%L" || word == "%l";
}

// The entry file's string escapes; only these control characters have one.
bool HasStringEscape(char c) {
    return c == '\n' || c == '\t' || c == '\r';
}

std::string ExecArgument(const std::string& arg) {
    ExecForm form = ExecFormOf(arg);
    std::string out;
    if (form != ExecForm::Plain)
        out.push_back('"');
    for (char c : arg) {
        if (form != ExecForm::Plain && kEscapedInQuotes.find(c) != std::string_view::npos)
            out.push_back('\\');
        out.push_back(c);
        if (c == '%')
            out.push_back('%');  // a literal percent is doubled, or it reads as a field code
    }
    if (form != ExecForm::Plain)
        out.push_back('"');
    return out;
}

// The string escapes of the entry file come on top of the Exec quoting.
std::string StringEscaped(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\r':
                out.append("\\r");
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

}  // namespace

ExecForm ExecFormOf(const std::string& arg) {
    if (!IsValidUtf8(arg))
        return ExecForm::Unrepresentable;
    ExecForm form = arg.empty() ? ExecForm::Quoted : ExecForm::Plain;
    for (char c : arg) {
        auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && !HasStringEscape(c)) || u == 0x7f)
            return ExecForm::Unrepresentable;
        if (c == ' ') {
            if (form == ExecForm::Plain)
                form = ExecForm::Quoted;
        } else if (kReserved.find(c) != std::string_view::npos) {
            form = ExecForm::Escaped;
        }
    }
    return form;
}

ParsedCommand ParseRegisteredCommand(const std::string& command) {
    ParsedCommand parsed;
    if (!command.empty() && command[0] == '"') {
        // Our own form first: a path may hold quotes of its own on this system.
        constexpr std::string_view kFileTail = "\" \"%1\"";
        if (command.size() > kFileTail.size() && command.ends_with(kFileTail)) {
            parsed.program = command.substr(1, command.size() - 1 - kFileTail.size());
            parsed.args.push_back("%1");
            return parsed;
        }
        size_t end = command.find('"', 1);
        while (end != std::string::npos && end + 1 < command.size() && command[end + 1] != ' ')
            end = command.find('"', end + 1);
        parsed.program = command.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        if (end != std::string::npos)
            parsed.args = SplitCommandLine(command.substr(end + 1));
        return parsed;
    }
    // An unquoted command is the whole program path, then at most the file argument: a
    // shorter prefix at a blank might be a file that someone else put there.
    parsed.program = command;
    size_t blank = command.rfind(' ');
    if (blank != std::string::npos && IsFileArgument(command.substr(blank + 1))) {
        parsed.program = command.substr(0, blank);
        parsed.args.push_back(command.substr(blank + 1));
    }
    return parsed;
}

std::string RegisteredCommand(const std::string& program) {
    std::string command;
    command.push_back('"');
    command.append(program);
    command.append("\" \"%1\"");
    return command;
}

bool ExecLine(const std::string& program, const std::vector<std::string>& args, std::string* line) {
    if (ExecFormOf(program) == ExecForm::Unrepresentable)
        return false;
    std::string exec = ExecArgument(program);
    bool fileGiven = false;
    for (const std::string& arg : args) {
        exec.push_back(' ');
        if (IsFileArgument(arg)) {
            exec.append("%f");
            fileGiven = true;
            continue;
        }
        if (ExecFormOf(arg) == ExecForm::Unrepresentable)
            return false;
        exec.append(ExecArgument(arg));
    }
    if (!fileGiven)
        exec.append(" %f");
    *line = StringEscaped(exec);
    return true;
}

}  // namespace sys
