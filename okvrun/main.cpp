// okvrun: started without arguments it registers launch scripts (.OKV) and opens the
// course's index page; started on a script it starts the programs the script names.
#include <iostream>
#include <string>
#include <vector>

#include "okvrun/launcher_paths.h"
#include "okvrun/registration.h"
#include "okvrun/script_runner.h"
#include "platform/sys/process.h"
#include "platform/sys/store/registry.h"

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

int RegisterAndOpenIndex(const LauncherPaths& paths) {
    int code = WithRegistry(kFirstRegisterWrite,
                            [&](sys::Registry& r) { return RegisterType(r, paths, "OKV"); });
    if (code != 0)
        return code;
    // The page opens in the desktop's browser; whether that worked is not ours to judge.
    sys::OpenWithDesktop(paths.homeDir + "/index.htm", paths.homeDir);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LauncherPaths paths = LauncherPathsFrom(LauncherExecutable(argc > 0 ? argv[0] : nullptr));
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);

    if (args.empty() || args.size() >= 3)
        return RegisterAndOpenIndex(paths);
    std::string first = Lower(args[0]);
    if (args.size() == 1) {
        if (first == "/remove") {
            return WithRegistry(kFirstRemoveWrite,
                                [&](sys::Registry& r) { return UnregisterType(r, paths, "OKV"); });
        }
        ScriptRunner runner(paths, std::cerr);
        runner.RunScript(args[0]);
        return 0;
    }
    if (first == "/exec") {
        ScriptRunner runner(paths, std::cerr);
        runner.KeepUnwaited(runner.OpenUserDocument(args[1]));
        return 0;
    }
    if (first == "/reg") {
        return WithRegistry(kFirstRegisterWrite,
                            [&](sys::Registry& r) { return RegisterType(r, paths, args[1]); });
    }
    return 0;
}
