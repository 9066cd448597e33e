// The process list: our own process, and a child whose name is longer than the kernel's
// short name, are found by their executables' file names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/sys/process.h"
#include "platform/sys/store/process_snapshot.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

TEST(ProcessSnapshot, FindsThisProcessByItsExecutable) {
    std::vector<sys::ProcessEntry> all;
    ASSERT_TRUE(sys::TakeProcessSnapshot(&all));
    auto self = std::find_if(all.begin(), all.end(), [](auto& p) { return p.pid == getpid(); });
    ASSERT_NE(self, all.end());
    EXPECT_EQ(self->exePath, fs::canonical("/proc/self/exe").string());
    EXPECT_EQ(self->exeFile, "process_snapshot_test");  // 21 characters, whole
    EXPECT_TRUE(
        std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.pid < b.pid; }));
}

TEST(ProcessSnapshot, AChildWithALongNameIsSeenWhole) {
    testsupport::TempFolder temp("okv_snap");
    ASSERT_TRUE(temp.ok());
    const fs::path& dir = temp.path();
    fs::path program = dir / "a_program_with_a_long_name";
    fs::copy_file("/bin/sleep", program);
    auto child = sys::StartProgram(program.string(), {"30"});
    ASSERT_TRUE(child);
    std::vector<sys::ProcessEntry> all;
    ASSERT_TRUE(sys::TakeProcessSnapshot(&all));
    auto found =
        std::find_if(all.begin(), all.end(), [&](auto& p) { return p.pid == child->Pid(); });
    ASSERT_NE(found, all.end());
    EXPECT_EQ(found->exeFile, "a_program_with_a_long_name");
    kill(child->Pid(), SIGKILL);
    child->WaitFor(5000);
}
