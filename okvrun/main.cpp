// okvrun: started without arguments it registers launch scripts (.OKV) and opens the
// course's index page; started on a script it starts the programs the script names.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "okvrun/launcher_paths.h"
#include "okvrun/registration.h"
#include "okvrun/script_origin.h"
#include "okvrun/script_runner.h"
#include "platform/sys/path.h"
#include "platform/sys/process.h"
#include "platform/sys/store/ini_file.h"
#include "platform/sys/store/registry.h"
#include "platform/win/foreign/foreign_windows.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A refused write ends the program with the store's message and a failure code.
int Report(const RegistryOutcome& outcome) {
    if (outcome.ok)
        return 0;
    std::cerr << outcome.message << "\n";
    return 1;
}

// A store that cannot even be opened refuses the first write as well; firstWrite is that
// write's message.
template <typename Action>
int WithRegistry(const char* firstWrite, Action action) {
    std::string error;
    std::unique_ptr<sys::Registry> registry = sys::OpenUserRegistry(&error);
    if (!registry) {
        std::cerr << "okvrun: " << error << "\n" << firstWrite << "\n";
        return 1;
    }
    return Report(action(*registry));
}

constexpr const char* kFirstRegisterWrite = "Failed to set data for ''";
constexpr const char* kFirstRemoveWrite = "Failed to delete key '\\.OKV'";
constexpr const char* kNoDisplay =
    "沒有可用的顯示器（未設定 DISPLAY 或無法連線）— no display available (DISPLAY is not "
    "set or cannot be reached)";

enum class Action { Register, Remove, RunScript, Open, RegisterExtension, Nothing };

Action ChooseAction(const std::vector<std::string>& args) {
    if (args.empty() || args.size() >= 3)
        return Action::Register;
    std::string first = Lower(args[0]);
    if (args.size() == 1)
        return first == "/remove" ? Action::Remove : Action::RunScript;
    if (first == "/exec")
        return Action::Open;
    if (first == "/reg")
        return Action::RegisterExtension;
    return Action::Nothing;
}

int RegisterAndOpenIndex(const LauncherPaths& paths) {
    int code = WithRegistry(kFirstRegisterWrite,
                            [&](sys::Registry& r) { return RegisterType(r, paths, "OKV"); });
    if (code != 0)
        return code;
    // Registering needs no display; showing the page does.
    if (!win::foreign::DisplayAvailable()) {
        std::cerr << "okvrun: 已註冊 .OKV，但不開啟 index.htm：" << kNoDisplay << "\n";
        return 0;
    }
    // The page opens in the desktop's browser; whether that worked is not ours to judge.
    sys::OpenWithDesktop(paths.homeDir + "/index.htm", paths.homeDir);
    return 0;
}

const char* ReadFailure(sys::IniRead read) {
    switch (read) {
        case sys::IniRead::Missing:
            return "找不到這個檔案";
        case sys::IniRead::NotAFile:
            return "它不是一般檔案";
        case sys::IniRead::Unreadable:
            return "無法讀取這個檔案";
        case sys::IniRead::NotText:
            return "它不是文字檔（啟動檔是 INI 格式的文字，不可是 UTF-16）";
        case sys::IniRead::Ok:
            break;
    }
    return "";
}

int RunScript(const LauncherPaths& paths, const std::string& path, int level) {
    if (level >= kMaxScriptLevels) {
        std::cerr << "okvrun: 不執行「" << path << "」：啟動檔已經套疊了 " << kMaxScriptLevels
                  << " 層\n";
        return 1;
    }
    if (level > 0 && !sys::ResolvesInside(paths.homeDir, path)) {
        std::cerr << "okvrun: 不執行「" << path << "」：由啟動檔啟動時只執行課程資料夾 "
                  << paths.homeDir << " 之內的啟動檔\n";
        return 1;
    }
    sys::IniFile script;
    sys::IniRead read = sys::IniFile::Read(path, &script);
    if (read != sys::IniRead::Ok) {
        std::cerr << "okvrun: 無法執行啟動檔「" << path << "」：" << ReadFailure(read) << "\n";
        return 1;
    }
    for (size_t line : script.OverlongLines()) {
        std::cerr << "okvrun: 啟動檔「" << path << "」第 " << line << " 行超過 "
                  << sys::IniFile::kMaxLineBytes << " 位元組，略過不讀\n";
    }
    if (!win::foreign::DisplayAvailable()) {
        std::cerr << "okvrun: " << kNoDisplay << "\n";
        return 1;
    }
    // Everything started from here on, and what that starts in turn, knows its origin.
    sys::SetChildVariable(kScriptLevelVariable, ChildScriptLevel(level));
    ScriptRunner runner(paths, std::cerr);
    runner.RunScript(script);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LauncherPaths paths = LauncherPathsFrom(LauncherExecutable(argc > 0 ? argv[0] : nullptr));
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    int level = ScriptLevelFrom(std::getenv(kScriptLevelVariable));
    Action action = ChooseAction(args);

    // Started by a script: registering, removing and opening any file are not the script's
    // to ask for.
    if (level > 0 && action != Action::RunScript && action != Action::Nothing) {
        std::cerr << "okvrun: 由啟動檔啟動時不註冊、不移除檔案類型，也不開啟其他檔案（/exec）\n";
        return 1;
    }
    switch (action) {
        case Action::Register:
            return RegisterAndOpenIndex(paths);
        case Action::Remove:
            return WithRegistry(kFirstRemoveWrite,
                                [&](sys::Registry& r) { return UnregisterType(r, paths, "OKV"); });
        case Action::RunScript:
            return RunScript(paths, args[0], level);
        case Action::Open: {
            if (!win::foreign::DisplayAvailable()) {
                std::cerr << "okvrun: " << kNoDisplay << "\n";
                return 1;
            }
            ScriptRunner runner(paths, std::cerr);
            runner.KeepUnwaited(runner.OpenUserDocument(args[1]));
            return 0;
        }
        case Action::RegisterExtension:
            return WithRegistry(kFirstRegisterWrite,
                                [&](sys::Registry& r) { return RegisterType(r, paths, args[1]); });
        case Action::Nothing:
            break;
    }
    return 0;
}
