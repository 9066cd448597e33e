// The programs started without a display, or with one that cannot be reached: one line in
// Chinese and English on the standard error and the exit status of a failed start, not
// the toolkit's abort.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace shelltest {
namespace {

struct Case {
    const char* program;
    const char* environment;  // what the shell puts before the program
};

class NoDisplayTest : public ::testing::TestWithParam<Case> {};

TEST_P(NoDisplayTest, SaysSoInOneLineAndEndsWithStatusOne) {
    const Case& c = GetParam();
    std::string command = std::string("cd '" TESSARY_STAGE_DIR "' && env ") + c.environment +
                          " ./" + c.program + " 2>&1 >/dev/null; echo \"status=$?\"";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    pclose(out);
    size_t status = text.rfind("status=");
    ASSERT_NE(status, std::string::npos) << text;
    EXPECT_EQ(text.substr(status), "status=1\n") << text;
    std::string message = text.substr(0, status);
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
    EXPECT_NE(message.find("無法連線到顯示器"), std::string::npos) << message;
    EXPECT_NE(message.find("Cannot connect to the display"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Programs, NoDisplayTest,
                         ::testing::Values(Case{"vorel", "-u DISPLAY -u QT_QPA_PLATFORM"},
                                           Case{"vorel", "-u QT_QPA_PLATFORM DISPLAY=:54321"},
                                           Case{"rira", "-u DISPLAY -u QT_QPA_PLATFORM"},
                                           Case{"rira", "-u QT_QPA_PLATFORM DISPLAY=:54321"}),
                         [](const auto& info) {
                             return std::string(info.param.program) +
                                    (std::string(info.param.environment).find("54321") !=
                                             std::string::npos
                                         ? "_UnreachableDisplay"
                                         : "_NoDisplay");
                         });

}  // namespace
}  // namespace shelltest
