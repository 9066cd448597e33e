// The file types of the store seen by the desktop: Exec lines and the files kept in step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sys/store/desktop_exec.h"
#include "platform/sys/store/registry.h"
#include "platform/sys/store/registry_desktop.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        dir = temp.path();
        folders = {(dir / "data").string(), (dir / "config").string()};
        // The real tools run, but against this home only.
        setenv("XDG_CONFIG_HOME", folders.configHome.c_str(), 1);
        setenv("XDG_DATA_HOME", folders.dataHome.c_str(), 1);
        registry = sys::Registry::Open((dir / "r.sqlite3").string());
        ASSERT_TRUE(registry);
    }
    void Text(const std::string& path, const std::string& text) {
        sys::RegKey key;
        ASSERT_EQ(registry->CreateKey(sys::RegRoot::ClassesRoot, path, &key), sys::RegStatus::Ok);
        ASSERT_EQ(registry->SetString(key, "", text), sys::RegStatus::Ok);
    }
    testsupport::TempFolder temp{"okv_desk"};
    fs::path dir;
    sys::DesktopFolders folders;
    std::unique_ptr<sys::Registry> registry;
};

}  // namespace

TEST_F(Desktop, ExecLineQuotesAndEscapesAsTheDesktopReadsIt) {
    fs::create_directories(dir / "My Course");
    std::ofstream(dir / "My Course" / "okvrun") << "x";
    std::string spaced = (dir / "My Course" / "okvrun").string();
    struct Row {
        std::string command, exec;
    } rows[] = {
        {"\"/c/okvrun\" \"%1\"", "/c/okvrun %f"},
        {"\"" + spaced + "\" \"%1\"", "\"" + spaced + "\" %f"},
        // The unquoted form of earlier registrations: the whole path, never a prefix of it.
        {"/c/okvrun %1", "/c/okvrun %f"},
        {spaced + " %1", "\"" + spaced + "\" %f"},
        {"/c/okvrun", "/c/okvrun %f"},
        {"\"/c/okvrun\" -x 100% %1", "/c/okvrun -x 100%% %f"},
        {"\"/c/ok$vrun\" %1", "\"/c/ok\\\\$vrun\" %f"},
        {"\"/c/a\"b/okvrun\" \"%1\"", "\"/c/a\\\\\"b/okvrun\" %f"},
        {"\"/c/new\nline\tand tab\" \"%1\"", "\"/c/new\\nline\\tand tab\" %f"},
        {"\"/c/a\\b\" %1", "\"/c/a\\\\\\\\b\" %f"},
        {"\"/c/天文/okvrun\" \"%1\"", "/c/天文/okvrun %f"},
        // No escape carries these: no Exec line at all.
        {"\"/c/\xa4\xd1\xa4\xe5/okvrun\" \"%1\"", ""},
        {"\"/c/bell\x07/okvrun\" \"%1\"", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(sys::DesktopExecLine(r.command), r.exec) << r.command;
}

// A file planted at a prefix of the course path is never what the command names.
TEST_F(Desktop, AnUnquotedCommandIsNotCutAtAPlantedPrefix) {
    fs::create_directories(dir / "with blank");
    std::ofstream(dir / "with blank" / "okvrun") << "x";
    std::ofstream(dir / "with") << "planted";
    std::string program = (dir / "with blank" / "okvrun").string();
    for (const std::string& command : {program + " %1", sys::RegisteredCommand(program)}) {
        sys::ParsedCommand parsed = sys::ParseRegisteredCommand(command);
        EXPECT_EQ(parsed.program, program) << command;
        EXPECT_EQ(parsed.args, std::vector<std::string>{"%1"}) << command;
    }
    EXPECT_EQ(sys::RegisteredCommand(program), "\"" + program + "\" \"%1\"");
}

TEST_F(Desktop, EntriesFollowTheKeysAndGoWithThem) {
    Text(".OKV", "OKVfile");
    Text("OKVfile", "Tessary <OKV> & co");
    Text("OKVfile\\shell\\open\\command", "/c/okvrun %1");
    Text(".half", "HALFfile");  // no command: not a usable type
    Text(".bad/ext", "x");
    Text("x\\shell\\open\\command", "/c/x %1");
    sys::SyncDesktopFileTypes(*registry, folders);
    fs::path apps = fs::path(folders.dataHome) / "applications";
    fs::path packages = fs::path(folders.dataHome) / "mime" / "packages";
    EXPECT_THAT(Read(packages / "tessary-okv.xml"),
                HasSubstr("<mime-type type=\"application/x-okv\">\n"
                          "    <comment>Tessary &lt;OKV&gt; &amp; co</comment>\n"
                          "    <glob pattern=\"*.okv\"/>"));
    EXPECT_THAT(Read(apps / "tessary-okv.desktop"), HasSubstr("Exec=/c/okvrun %f\n"));
    EXPECT_FALSE(fs::exists(apps / "tessary-half.desktop"));
    size_t ours = 0;
    for (auto& e : fs::directory_iterator(apps))
        ours += e.path().filename().string().rfind("tessary-", 0) == 0;
    EXPECT_EQ(ours, 1u);
    ASSERT_TRUE(fs::exists("/usr/bin/update-mime-database"))
        << "the MIME tools (scripts/packages.txt)";
    EXPECT_THAT(Read(fs::path(folders.dataHome) / "mime" / "globs2"),
                HasSubstr("application/x-okv:*.okv"));
    EXPECT_THAT(Read(fs::path(folders.configHome) / "mimeapps.list"),
                HasSubstr("application/x-okv=tessary-okv.desktop"));

    // Pointing the extension elsewhere rewrites; removing the key removes.
    registry->DeleteKey(sys::RegRoot::ClassesRoot, ".okv");
    sys::SyncDesktopFileTypes(*registry, folders);
    EXPECT_FALSE(fs::exists(apps / "tessary-okv.desktop"));
    EXPECT_FALSE(fs::exists(packages / "tessary-okv.xml"));
    EXPECT_THAT(Read(fs::path(folders.dataHome) / "mime" / "globs2"),
                ::testing::Not(HasSubstr("*.okv")));
    EXPECT_THAT(Read(fs::path(folders.configHome) / "mimeapps.list"),
                ::testing::Not(HasSubstr("x-okv")));
}

TEST_F(Desktop, AnUnchangedTypeIsNotWrittenAgain) {
    Text(".okv", "OKVfile");
    Text("OKVfile\\shell\\open\\command", "/c/okvrun %1");
    sys::SyncDesktopFileTypes(*registry, folders);
    fs::path entry = fs::path(folders.dataHome) / "applications" / "tessary-okv.desktop";
    auto before = fs::last_write_time(entry);
    fs::last_write_time(entry, before - std::chrono::hours(1));
    sys::SyncDesktopFileTypes(*registry, folders);
    EXPECT_EQ(fs::last_write_time(entry), before - std::chrono::hours(1));
}
