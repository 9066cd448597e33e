// Launch-script reading: the profile rules, and damaged files (a large generated corpus of
// junk, overlong lines, missing sections, duplicate keys) that must never crash or hang.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/sys/store/ini_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using sys::IniFile;

TEST(IniFile, ProfileRules) {
    IniFile f = IniFile::Parse(
        "\xEF\xBB\xBF; comment\n"
        "exec1=before any section\n"
        "[Setup]\r\n"
        "  EXEC1 =  vorel -x  \r\n"
        "exec1=second is ignored\n"
        "runonce1=\"rira\"\n"
        "runonce2='quoted name' tail\n"
        "exec2=a ; not a comment\n"
        "exec3=\n"
        "    continued\n"
        "no equals sign\n"
        "[other]\nexec4=elsewhere\n"
        "[setup]\nexec5=later section\n");
    EXPECT_EQ(f.Get("setup", "exec1"), "vorel -x");
    EXPECT_EQ(f.Get("SETUP", "Runonce1"), "rira");
    EXPECT_EQ(f.Get("setup", "runonce2"), "'quoted name' tail");
    EXPECT_EQ(f.Get("setup", "exec2"), "a ; not a comment");
    EXPECT_EQ(f.Get("setup", "exec3"), "");
    EXPECT_EQ(f.Get("setup", "exec4"), "");
    EXPECT_EQ(f.Get("setup", "exec5"), "later section");
    EXPECT_EQ(f.Get("setup", "missing", "dflt"), "dflt");
    EXPECT_EQ(f.Get("", "exec1"), "before any section");
}

TEST(IniFile, WhatCannotBeReadAsAScriptIsToldApart) {
    testsupport::TempFolder temp("okv_ini");
    ASSERT_TRUE(temp.ok());
    const fs::path& dir = temp.path();
    std::ofstream(dir / "ok.okv") << "[setup]\nexec1=vorel\n";
    std::ofstream(dir / "nul.okv") << std::string("[setup]\nexec1=vo\0rel\n", 20);
    std::ofstream(dir / "utf16.okv") << std::string("\xFF\xFE[\0s\0", 6);
    std::ofstream(dir / "utf16be.okv") << "\xFE\xFF";
    fs::create_directory(dir / "folder.okv");
    ASSERT_EQ(mkfifo((dir / "fifo.okv").c_str(), 0600), 0);
    struct Row {
        const char* name;
        sys::IniRead read;
    } rows[] = {{"ok.okv", sys::IniRead::Ok},
                {"missing.okv", sys::IniRead::Missing},
                {"folder.okv", sys::IniRead::NotAFile},
                {"fifo.okv", sys::IniRead::NotAFile},  // and does not wait for a writer
                {"nul.okv", sys::IniRead::NotText},
                {"utf16.okv", sys::IniRead::NotText},
                {"utf16be.okv", sys::IniRead::NotText},
                {"ok.okv/below", sys::IniRead::Missing}};
    for (const Row& r : rows) {
        IniFile f;
        EXPECT_EQ(IniFile::Read((dir / r.name).string(), &f), r.read) << r.name;
    }
    if (geteuid() != 0) {
        fs::permissions(dir / "ok.okv", fs::perms::none);
        IniFile f;
        EXPECT_EQ(IniFile::Read((dir / "ok.okv").string(), &f), sys::IniRead::Unreadable);
    }
    EXPECT_EQ(sys::ReadProfileString("/nonexistent/x.okv", "setup", "exec1", "d"), "d");
}

// Lines up to the limit are read whatever they hold; a longer one is skipped and named.
TEST(IniFile, LinesUpToTheLimitAreReadALongerOneIsNamed) {
    const size_t limit = IniFile::kMaxLineBytes;
    std::string atLimit = "exec1=" + std::string(limit - 6, 'a');
    std::string crlfAtLimit = "exec2=" + std::string(limit - 6, 'b') + "\r";
    std::string over = "exec3=" + std::string(limit - 5, 'c');
    IniFile f = IniFile::Parse("[setup]\n" + atLimit + "\n" + crlfAtLimit + "\n" + over +
                               "\nrunonce1=rira\n" + over + "exec4=x");
    EXPECT_EQ(f.Get("setup", "exec1").size(), limit - 6);
    EXPECT_EQ(f.Get("setup", "exec2").size(), limit - 6);
    EXPECT_EQ(f.Get("setup", "exec3"), "");
    EXPECT_EQ(f.Get("setup", "exec4"), "");
    EXPECT_EQ(f.Get("setup", "runonce1"), "rira");
    EXPECT_EQ(f.OverlongLines(), (std::vector<size_t>{4, 6}));
}

namespace {

// A damaged launch script around one sound line, so that reading it can be checked too.
std::string DamagedScript(std::mt19937& rng, bool* soundKept) {
    std::uniform_int_distribution<int> pick(0, 9), byte(0, 255), count(1, 40);
    std::string text;
    *soundKept = true;
    auto junk = [&] {
        std::string s;
        for (int i = count(rng); i > 0; --i) s += static_cast<char>(byte(rng));
        return s;
    };
    int parts = count(rng);
    bool placed = false;
    for (int i = 0; i < parts; ++i) {
        switch (pick(rng)) {
            case 0:
                text += junk();
                break;  // binary junk, newlines and NULs among it
            case 1:
                text += "\n" + std::string(1 << 20, static_cast<char>('a' + i % 26)) + "\n";
                break;
            case 2:
                text += "[setup\n";
                break;
            case 3:
                text += '[';
                text += junk();
                text += "]\n";
                break;
            case 4:
                text += "exec1=dup" + std::to_string(i) + "\n";
                break;
            case 5:
                text += "=\n==\n[\n]\n";
                break;
            case 6:
                text += std::string(count(rng) * 50, '[') + "\n";
                break;
            case 7:
                text += "\r\r\r" + junk() + "\r";
                break;
            default:
                if (!placed) {
                    text += "\n[SETUP]\nrunonce9=sound value\n";
                    placed = true;
                }
        }
    }
    if (!placed)
        *soundKept = false;
    return text;
}

}  // namespace

TEST(IniFile, GeneratedCorpusOfDamagedScriptsNeverFails) {
    std::mt19937 rng(20261224);
    int checked = 0;
    for (int n = 0; n < 600; ++n) {
        bool sound = false;
        std::string text = DamagedScript(rng, &sound);
        IniFile f = IniFile::Parse(text);
        for (int i = 1; i <= 9; ++i) {
            f.Get("setup", "exec" + std::to_string(i));
            f.Get("setup", "runonce" + std::to_string(i));
        }
        // The sound line follows a fresh newline and header, so junk before it cannot eat
        // it, unless a later header of the same name with the same key came first.
        if (sound && text.find("runonce9=") == text.rfind("runonce9=")) {
            EXPECT_EQ(f.Get("setup", "runonce9"), "sound value") << "case " << n;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}
