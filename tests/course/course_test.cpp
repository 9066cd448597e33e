// The course folder as staged: pages a browser can show as they are, links that lead
// somewhere, and launch scripts that name the models.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/sys/store/ini_file.h"
#include "tests/support/child_process.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testsupport::ReadAll;

namespace {

const fs::path kStage = TESSARY_STAGE_DIR;

bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + n >= s.size())
            return false;
        for (int k = 1; k <= n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        }
        i += n + 1;
    }
    return true;
}

const char* kPages[] = {"index.htm",
                        "help_htm/help_clock.htm",
                        "help_htm/help_vorel.htm",
                        "help_htm/help_new.htm",
                        "help_htm/help_old.htm",
                        "help_htm/help_solar.htm"};

}  // namespace

TEST(CoursePages, PlainUtf8HtmlWhoseLinksLeadToFilesOfTheCourse) {
    const std::regex link(R"re((?:href|src)="([^"#:]+)")re");
    for (const char* page : kPages) {
        std::string text = ReadAll(kStage / page);
        ASSERT_FALSE(text.empty()) << page;
        EXPECT_TRUE(ValidUtf8(text)) << page;
        EXPECT_THAT(text, HasSubstr("<meta charset=\"utf-8\">")) << page;
        EXPECT_THAT(text, HasSubstr("lang=\"zh-Hant-TW\"")) << page;
        EXPECT_EQ(text.find("<script"), std::string::npos) << page;
        EXPECT_EQ(text.find("javascript:"), std::string::npos) << page;
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            fs::path target = (kStage / page).parent_path() / (*it)[1].str();
            EXPECT_TRUE(fs::exists(target)) << page << " links " << (*it)[1].str();
        }
    }
}

TEST(CoursePages, HelpPagesExplainTheirPanelsControls) {
    struct Row {
        const char* page;
        std::vector<std::string> labels;
    } rows[] = {
        {"help_htm/help_clock.htm",
         {"正面", "赤道面", "黃道面", "還原", "走", "快", "慢", "留殘影"}},
        {"help_htm/help_vorel.htm",
         {"而已", "以上", "星座界線", "星座名稱", "知名星星", "星星連線", "投影到天球", "刻度",
          "經緯線", "電子星座盤", "傳統星座盤", "回到【文字說明】"}},
        {"help_htm/help_new.htm", {"天球", "星座盤", "天頂視圖", "PgUp", "PgDn", "Shift", "結束"}},
        {"help_htm/help_old.htm", {"產生傳統星座盤", "&gt;&gt;", "&lt;&lt;", "結束"}},
        {"help_htm/help_solar.htm",
         {"所有星球", "全部", "軌道", "軌道面", "軸", "名稱", "赤道面", "黃道面", "調整軌道", "暗",
          "亮"}},
    };
    for (const Row& r : rows) {
        std::string text = ReadAll(kStage / r.page);
        for (const std::string& label : r.labels) EXPECT_THAT(text, HasSubstr(label)) << r.page;
    }
}

TEST(CoursePages, LaunchScriptsNameTheModelsToRunOnce) {
    struct Row {
        const char* script;
        const char* program;
    } rows[] = {{"vorel.okv", "vorel"}, {"rira.okv", "rira"}};
    std::string index = ReadAll(kStage / "index.htm");
    for (const Row& r : rows) {
        sys::IniFile script;
        ASSERT_TRUE(sys::IniFile::Load((kStage / r.script).string(), &script)) << r.script;
        EXPECT_EQ(script.Get("setup", "runonce1"), r.program);
        EXPECT_THAT(index, HasSubstr(std::string("href=\"") + r.script + "\""));
    }
}
