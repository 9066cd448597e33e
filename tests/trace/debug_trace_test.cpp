#include "vorel/trace/debug_trace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dx/results.h"
#include "tests/support/temp_folder.h"
#include "vorel/trace/error_text.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(DebugTrace, FormatsToStandardErrorAndTheLogFile) {
    testsupport::TempFolder temp("trace");
    ASSERT_TRUE(temp.ok());
    auto log = temp / "trace.log";
    setenv("TESSARY_TRACE_LOG", log.c_str(), 1);

    testing::internal::CaptureStderr();
    DebugTrace(nullptr, "CreateSurface failed: %s", ErrorText(DDERR_OUTOFVIDEOMEMORY));
    DebugTrace(nullptr, "driver %d of %d\n", 1, 2);
    std::string err = testing::internal::GetCapturedStderr();
    unsetenv("TESSARY_TRACE_LOG");

    const std::string want =
        "CreateSurface failed: DirectDraw does not have enough memory to perform the "
        "operation.\ndriver 1 of 2\n";
    EXPECT_EQ(err, want);
    EXPECT_EQ(ReadAll(log), want);
}

TEST(DebugTrace, NeverFailsOnOddInput) {
    setenv("TESSARY_TRACE_LOG", "/nonexistent-folder/trace.log", 1);
    testing::internal::CaptureStderr();
    DebugTrace(nullptr, nullptr);
    DebugTrace(nullptr, "%s", "");
    std::string big(100000, 'x');
    DebugTrace(nullptr, "%s", big.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    unsetenv("TESSARY_TRACE_LOG");
    EXPECT_EQ(err.size(), 1 + big.size() + 1);
}
