// The feature code is written against our platform layer only: no toolkit, GL,
// X11 or POSIX header may appear above platform/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kFeatureDirs[] = {"astro", "helpcmd", "vorel", "rira", "okvrun"};

// Headers that belong to the platform layer's own implementation.
const std::regex kForbidden(
    R"(^\s*#\s*include\s*[<"]()"
    R"(Q[A-Za-z]+|Qt[A-Za-z]*/.*|GL/.*|GLES\d?/.*|EGL/.*|X11/.*|xcb/.*|unistd\.h|sys/.*|)"
    R"(pthread\.h|dlfcn\.h|fcntl\.h|dirent\.h|signal\.h|poll\.h|spawn\.h|iconv\.h|sqlite3\.h|)"
    R"(assimp/.*|ini\.h)[>"])");

std::vector<std::string> Violations(const fs::path& top) {
    std::vector<std::string> found;
    for (const char* dir : kFeatureDirs) {
        fs::path root = top / dir;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            auto ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc") continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                if (std::regex_search(line, kForbidden))
                    found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " +
                                    line);
            }
        }
    }
    return found;
}

}  // namespace

TEST(Layers, NothingAbovePlatformIncludesSystemHeaders) {
    auto found = Violations(TESSARY_SOURCE_DIR);
    std::string report;
    for (const auto& v : found) report += v + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

TEST(Layers, CheckerCatchesAToolkitInclude) {
    // The check itself must see what it is for, or it proves nothing.
    fs::path tmp = fs::temp_directory_path() / "layers_check_fixture";
    fs::remove_all(tmp);
    fs::create_directories(tmp / "vorel");
    std::ofstream(tmp / "vorel" / "bad.cpp") << "#include <QWidget>\n#include <unistd.h>\n"
                                              << "#include \"platform/sys/tick.h\"\n";
    EXPECT_EQ(Violations(tmp).size(), 2u);
    fs::remove_all(tmp);
}
