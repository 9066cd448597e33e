#include "helpcmd/help_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "tests/support/test_home.h"

TEST(HelpCommand, OneCommandLinePerPanel) {
    struct Row {
        HelpPage page;
        const char* line;
    };
    const Row rows[] = {
        {HelpPage::Clock, "Pagora help_htm/help_clock.htm -top"},
        {HelpPage::Sphere, "Pagora help_htm/help_vorel.htm -top"},
        {HelpPage::ElectronicPlanisphere, "Pagora help_htm/help_new.htm -top"},
        {HelpPage::TraditionalPlanisphere, "Pagora help_htm/help_old.htm -top"},
        {HelpPage::Solar, "Pagora help_htm/help_solar.htm -top"},
    };
    for (const auto& r : rows) EXPECT_STREQ(HelpCommandLine(r.page), r.line);
}

TEST(HelpCommand, StartsTheViewerEachTimeWithoutWaiting) {
    // No help_htm folder here: the viewer is started all the same.
    TestHome home;
    home.AddRecorder("Pagora");
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(home.Dir());
    ShowHelp(HelpPage::Clock);
    ShowHelp(HelpPage::Clock);  // twice is twice: nothing prevents it
    ShowHelp(HelpPage::Solar);
    std::filesystem::current_path(cwd);
    std::string log = home.Recorded("Pagora", 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    // Three viewers run at once, so their lines may come in any order.
    auto times = [&](const std::string& line) {
        size_t n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(times("help_htm/help_clock.htm -top\n"), 2u) << log;
    EXPECT_EQ(times("help_htm/help_solar.htm -top\n"), 1u) << log;
}
