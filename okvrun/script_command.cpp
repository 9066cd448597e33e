#include "okvrun/script_command.h"

#include <filesystem>

#include "platform/sys/path.h"
#include "platform/sys/process.h"

namespace fs = std::filesystem;

namespace {

bool EndsWithExe(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".exe";
}

}  // namespace

ScriptCommand ResolveScriptCommand(const std::string& homeDir, const std::string& value) {
    ScriptCommand command;
    std::vector<std::string> words = sys::SplitCommandLine(value);
    if (words.empty() || words[0].empty())
        return command;
    std::string program = sys::MapPath(words[0]);
    command.args.assign(words.begin() + 1, words.end());
    if (program[0] == '/') {
        command.check = CommandCheck::Outside;
        return command;
    }
    std::error_code ec;
    fs::path candidate = fs::path(homeDir) / program;
    if (!fs::exists(candidate, ec) && EndsWithExe(program)) {
        candidate = fs::path(homeDir) / program.substr(0, program.size() - 4);
    }
    fs::path home = fs::canonical(homeDir, ec);
    if (ec) {
        command.check = CommandCheck::Missing;
        return command;
    }
    fs::path real = fs::canonical(candidate, ec);
    if (ec) {
        // Even a missing file must not be looked for outside the folder.
        fs::path lexical = (home / program).lexically_normal();
        command.check = sys::IsBelow(home.string(), lexical.string()) ? CommandCheck::Missing
                                                                      : CommandCheck::Outside;
        return command;
    }
    if (!sys::IsBelow(home.string(), real.string())) {
        command.check = CommandCheck::Outside;
        return command;
    }
    if (!fs::is_regular_file(real, ec)) {
        command.check = CommandCheck::Missing;
        return command;
    }
    command.check = CommandCheck::Ok;
    command.program = real.string();
    return command;
}
