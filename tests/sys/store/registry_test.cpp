// The registry store itself: keys, values, names without case, deletion, enumeration,
// refused writes, and the export text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fuzz/reg_file_reader.h"
#include "platform/sys/store/registry.h"
#include "platform/sys/store/registry_export.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using sys::RegKey;
using sys::RegRoot;
using sys::RegStatus;
using ::testing::HasSubstr;

namespace {

class Store : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        dir = temp.path();
        file = dir / "sub" / "registry.sqlite3";
        registry = sys::Registry::Open(file.string(), &error);
        ASSERT_TRUE(registry) << error;
    }
    void TearDown() override { registry.reset(); }
    RegKey Create(RegRoot root, const std::string& path) {
        RegKey key;
        EXPECT_EQ(registry->CreateKey(root, path, &key), RegStatus::Ok) << path;
        return key;
    }
    testsupport::TempFolder temp{"okv_reg"};
    fs::path dir, file;
    std::string error;
    std::unique_ptr<sys::Registry> registry;
};

}  // namespace

TEST_F(Store, KeysAreFoundWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    RegKey a = Create(RegRoot::ClassesRoot, "\\OKVfile\\shell\\open\\command");
    RegKey b;
    ASSERT_EQ(registry->OpenKey(RegRoot::ClassesRoot, "okvFILE\\\\Shell\\OPEN\\command\\", &b),
              RegStatus::Ok);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(b.path, "OKVfile\\shell\\open\\command");
    EXPECT_EQ(Create(RegRoot::ClassesRoot, "\\okvfile\\SHELL").path, "OKVfile\\shell");
    // Roots are separate trees.
    EXPECT_FALSE(registry->KeyExists(RegRoot::CurrentUser, "OKVfile"));
    RegKey missing;
    EXPECT_EQ(registry->OpenKey(RegRoot::ClassesRoot, "\\OKVfile\\nope", &missing),
              RegStatus::NotFound);
}

TEST_F(Store, ValuesOfBothTypesReplaceByNameWithoutCase) {
    RegKey key = Create(RegRoot::LocalMachine, "SOFTWARE\\x");
    ASSERT_EQ(registry->SetString(key, "", "first"), RegStatus::Ok);
    ASSERT_EQ(registry->SetBinary(key, "EditFlags", {0, 0, 1, 0}), RegStatus::Ok);
    ASSERT_EQ(registry->SetString(key, "path", "/a"), RegStatus::Ok);
    ASSERT_EQ(registry->SetString(key, "PATH", "/b"), RegStatus::Ok);
    ASSERT_EQ(registry->SetString(key, "empty", ""), RegStatus::Ok);
    std::vector<sys::RegValue> values;
    ASSERT_EQ(registry->EnumValues(key, &values), RegStatus::Ok);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].name, "");
    EXPECT_EQ(values[0].Text(), "first");
    EXPECT_EQ(values[1].type, REG_BINARY);
    EXPECT_EQ(values[1].data, (std::vector<BYTE>{0, 0, 1, 0}));
    EXPECT_EQ(values[2].name, "path");  // first spelling, last data
    EXPECT_EQ(values[2].Text(), "/b");
    EXPECT_EQ(values[3].Text(), "");
    sys::RegValue v;
    EXPECT_EQ(registry->QueryValue(key, "EDITFLAGS", &v), RegStatus::Ok);
    EXPECT_EQ(registry->DeleteValue(key, "Path"), RegStatus::Ok);
    EXPECT_EQ(registry->DeleteValue(key, "Path"), RegStatus::NotFound);
    EXPECT_EQ(registry->QueryValue(key, "path", &v), RegStatus::NotFound);
}

TEST_F(Store, DeletingAKeyTakesItsSubkeysAndValues) {
    RegKey deep = Create(RegRoot::ClassesRoot, "OKVfile\\shell\\open\\command");
    registry->SetString(deep, "", "x");
    Create(RegRoot::ClassesRoot, "OKVfileSibling");
    EXPECT_EQ(registry->DeleteKey(RegRoot::ClassesRoot, "\\okvfile"), RegStatus::Ok);
    EXPECT_FALSE(registry->KeyExists(RegRoot::ClassesRoot, "OKVfile\\shell"));
    EXPECT_TRUE(registry->KeyExists(RegRoot::ClassesRoot, "OKVfileSibling"));
    EXPECT_EQ(registry->DeleteKey(RegRoot::ClassesRoot, "OKVfile"), RegStatus::NotFound);
    // A handle to a deleted key takes no more values.
    EXPECT_EQ(registry->SetString(deep, "", "y"), RegStatus::Refused);
    // Roots stay.
    EXPECT_EQ(registry->DeleteKey(RegRoot::ClassesRoot, "\\"), RegStatus::Refused);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM reg_values", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 0);  // no orphaned values
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(Store, WhatIsWrittenSurvivesReopening) {
    registry->SetString(Create(RegRoot::Users, ".Default\\k"), "n", "v");
    registry.reset();
    registry = sys::Registry::Open(file.string(), &error);
    ASSERT_TRUE(registry);
    RegKey key;
    ASSERT_EQ(registry->OpenKey(RegRoot::Users, ".DEFAULT\\K", &key), RegStatus::Ok);
    sys::RegValue v;
    ASSERT_EQ(registry->QueryValue(key, "N", &v), RegStatus::Ok);
    EXPECT_EQ(v.Text(), "v");
}

TEST_F(Store, AWriteTheStoreCannotMakeIsRefusedAndLeavesNothing) {
    RegKey key = Create(RegRoot::CurrentUser, "a");
    registry->SetString(key, "", "kept");
    fs::create_directory(file.string() + "-journal");
    EXPECT_EQ(registry->SetString(key, "", "lost"), RegStatus::Refused);
    EXPECT_FALSE(registry->LastError().empty());
    RegKey other;
    EXPECT_EQ(registry->CreateKey(RegRoot::CurrentUser, "a\\b\\c", &other), RegStatus::Refused);
    fs::remove(file.string() + "-journal");
    sys::RegValue v;
    ASSERT_EQ(registry->QueryValue(key, "", &v), RegStatus::Ok);
    EXPECT_EQ(v.Text(), "kept");
    EXPECT_FALSE(registry->KeyExists(RegRoot::CurrentUser, "a\\b"));
}

TEST_F(Store, ClassesHookRunsAfterEachChangeOfTheFileTypes) {
    int calls = 0;
    registry->SetClassesChangedHook([&](sys::Registry&) { ++calls; });
    RegKey key = Create(RegRoot::ClassesRoot, ".okv");
    registry->SetString(key, "", "OKVfile");
    registry->SetString(Create(RegRoot::CurrentUser, "x"), "", "y");  // not a file type
    Create(RegRoot::ClassesRoot, ".okv");                             // already there: no change
    registry->DeleteKey(RegRoot::ClassesRoot, ".okv");
    EXPECT_EQ(calls, 3);
}

TEST_F(Store, DefaultFileFollowsTheEnvironment) {
    setenv("TESSARY_REGISTRY", "/x/r.db", 1);
    EXPECT_EQ(sys::Registry::DefaultFile(), "/x/r.db");
    unsetenv("TESSARY_REGISTRY");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(sys::Registry::DefaultFile(), "/cfg/tessary/registry.sqlite3");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(sys::Registry::DefaultFile(), "/home/u/.config/tessary/registry.sqlite3");
}

TEST_F(Store, ExportReadsLikeARegistryEditorsFile) {
    RegKey ext = Create(RegRoot::ClassesRoot, ".OKV");
    registry->SetString(ext, "", "OKVfile");
    RegKey type = Create(RegRoot::ClassesRoot, "OKVfile");
    registry->SetString(type, "", "Tessary OKV");
    registry->SetBinary(type, "EditFlags", {0, 0, 1, 0});
    registry->SetString(Create(RegRoot::ClassesRoot, "OKVfile\\shell\\open\\command"), "",
                        "/a \"b\"\\c %1");
    std::vector<BYTE> many(40, 0xab);
    registry->SetBinary(Create(RegRoot::CurrentConfig, "long"), "bytes", many);
    std::string all;
    ASSERT_TRUE(sys::ExportRegistry(*registry, &all));
    EXPECT_EQ(all.rfind("Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\.OKV]\n", 0),
              0u);
    EXPECT_THAT(all, HasSubstr("[HKEY_CLASSES_ROOT\\OKVfile]\n@=\"Tessary OKV\"\n"
                               "\"EditFlags\"=hex:00,00,01,00\n\n"
                               "[HKEY_CLASSES_ROOT\\OKVfile\\shell]\n\n"
                               "[HKEY_CLASSES_ROOT\\OKVfile\\shell\\open]\n\n"
                               "[HKEY_CLASSES_ROOT\\OKVfile\\shell\\open\\command]\n"
                               "@=\"/a \\\"b\\\"\\\\c %1\"\n"));
    // Long binary data wraps with a backslash, no line over 80 characters.
    EXPECT_THAT(all, HasSubstr("\"bytes\"=hex:ab,ab,"));
    EXPECT_THAT(all, HasSubstr(",\\\n  ab,"));
    for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos;
         start = end + 1) {
        EXPECT_LE(end - start, 80u);
    }
    EXPECT_THAT(all, ::testing::Not(HasSubstr("[HKEY_CURRENT_USER]")));
    std::string one;
    ASSERT_EQ(sys::ExportRegistryKey(*registry, RegRoot::ClassesRoot, "okvfile\\shell", &one),
              sys::RegStatus::Ok);
    EXPECT_EQ(one,
              "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\OKVfile\\shell]\n\n"
              "[HKEY_CLASSES_ROOT\\OKVfile\\shell\\open]\n\n"
              "[HKEY_CLASSES_ROOT\\OKVfile\\shell\\open\\command]\n@=\"/a \\\"b\\\"\\\\c %1\"\n\n");
    EXPECT_EQ(sys::ExportRegistryKey(*registry, RegRoot::ClassesRoot, "nothing", &one),
              sys::RegStatus::NotFound);
}

TEST(RegRootNames, LongAndShortFormsParse) {
    sys::RegRoot root;
    ASSERT_TRUE(sys::ParseRegRoot("hkcu", &root));
    EXPECT_EQ(root, RegRoot::CurrentUser);
    ASSERT_TRUE(sys::ParseRegRoot("HKEY_USERS", &root));
    EXPECT_EQ(root, RegRoot::Users);
    EXPECT_FALSE(sys::ParseRegRoot("HKEY_NOWHERE", &root));
}

// Names and texts that a line of the export cannot hold as they are: the file stays one
// entry a line, valid UTF-8, and reads back as exactly what the store holds.
TEST_F(Store, ExportStaysValidAndReadsBackForAnyNameOrValue) {
    const std::string odd[] = {"new\nline",
                               "\xa4\xd1\xa4\xe5" /* Big5 */,
                               "tab\there",
                               "carriage\rreturn",
                               "quote\" and \\",
                               "%41 is not A",
                               "100%",
                               "\x7f\x01",
                               "\xc2\x85 next",
                               "\xed\xa0\x80 surrogate",
                               "天文 ok",
                               "[bracket]",
                               "@"};
    RegKey key = Create(RegRoot::CurrentUser, "Software\\odd");
    int n = 0;
    // A backslash separates key names, so it can only stand in a value's name.
    auto keyName = [](std::string s) {
        std::replace(s.begin(), s.end(), '\\', '/');
        return s;
    };
    for (const std::string& s : odd) {
        RegKey sub = Create(RegRoot::CurrentUser, "Software\\odd\\" + keyName(s));
        ASSERT_EQ(registry->SetString(sub, s, s), RegStatus::Ok);
        ASSERT_EQ(registry->SetString(key, std::string("v") + std::to_string(n++) + s, s),
                  RegStatus::Ok);
    }
    ASSERT_EQ(registry->SetString(key, "", std::string("nul\0inside", 10)), RegStatus::Ok);
    std::string all;
    ASSERT_TRUE(sys::ExportRegistry(*registry, &all));
    std::vector<regfile::Key> keys;
    std::string problem;
    ASSERT_TRUE(regfile::ReadExport(all, &keys, &problem)) << problem << "\n" << all;
    auto find = [&](const std::vector<std::string>& path) -> const regfile::Key* {
        for (const auto& k : keys) {
            if (k.path == path)
                return &k;
        }
        return nullptr;
    };
    const regfile::Key* parent = find({"HKEY_CURRENT_USER", "Software", "odd"});
    ASSERT_NE(parent, nullptr) << all;
    ASSERT_EQ(parent->values.size(), std::size(odd) + 1);
    for (size_t i = 0; i < std::size(odd); ++i) {
        EXPECT_EQ(parent->values[i].name, std::string("v") + std::to_string(i) + odd[i]);
        EXPECT_EQ(std::string(parent->values[i].data.begin(), parent->values[i].data.end()),
                  odd[i]);
        const regfile::Key* child = find({"HKEY_CURRENT_USER", "Software", "odd", keyName(odd[i])});
        ASSERT_NE(child, nullptr) << odd[i];
        ASSERT_EQ(child->values.size(), 1u);
        EXPECT_EQ(child->values[0].name, odd[i]);
    }
    EXPECT_EQ(parent->values.back().name, "");
    EXPECT_EQ(parent->values.back().data.size(), 10u);
    // Printable text stays text; what is not goes to the hex form of text.
    EXPECT_THAT(all, HasSubstr("\"v10天文 ok\"=\"天文 ok\"\n"));
    EXPECT_THAT(all, HasSubstr("\"v0new%0Aline\"=hex(1):6e,65,77,0a,6c,69,6e,65\n"));
    EXPECT_THAT(all, HasSubstr("\"v5%2541 is not A\"=\"%41 is not A\"\n"));
    // Of the Big5 bytes, \xD1\xA4 happens to be a UTF-8 letter and stays.
    EXPECT_THAT(all, HasSubstr("[HKEY_CURRENT_USER\\Software\\odd\\%A4\xD1\xA4%E5]\n"));
    EXPECT_EQ(sys::ExportedName("100%"), "100%");
}

// Damaged pages are the store's failure, not an empty store.
TEST_F(Store, ADamagedStoreIsRefusedWithTheStoresReason) {
    for (int i = 0; i < 12; ++i) {
        RegKey key = Create(RegRoot::ClassesRoot, "key" + std::to_string(i));
        ASSERT_EQ(registry->SetString(key, "", std::string(3000, 'x')), RegStatus::Ok);
    }
    registry.reset();
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(2 * 4096);
        std::string junk(4096 * 3, '\xde');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    std::string why;
    EXPECT_EQ(sys::Registry::Open(file.string(), &why), nullptr);
    EXPECT_THAT(why, HasSubstr(file.string()));
    EXPECT_THAT(why, ::testing::AnyOf(HasSubstr("damaged"), HasSubstr("malformed")));
}

// The store's case-blind comparison stops at a NUL, so two such names would stand for each
// other: a name with a NUL is refused and never found.
TEST_F(Store, NamesWithANulAreRefusedAndNeverFound) {
    RegKey key = Create(RegRoot::CurrentUser, "k");
    ASSERT_EQ(registry->SetString(key, std::string("\0a", 2), "x"), RegStatus::Refused);
    EXPECT_THAT(registry->LastError(), HasSubstr("NUL"));
    ASSERT_EQ(registry->SetString(key, std::string("\0b", 2), "y"), RegStatus::Refused);
    RegKey sub;
    EXPECT_EQ(registry->CreateKey(RegRoot::CurrentUser, std::string("k\\a\0b", 5), &sub),
              RegStatus::Refused);
    EXPECT_EQ(registry->OpenKey(RegRoot::CurrentUser, std::string("k\\a\0b", 5), &sub),
              RegStatus::NotFound);
    sys::RegValue value;
    EXPECT_EQ(registry->QueryValue(key, std::string("\0a", 2), &value), RegStatus::NotFound);
    std::vector<sys::RegValue> values;
    ASSERT_EQ(registry->EnumValues(key, &values), RegStatus::Ok);
    EXPECT_TRUE(values.empty());
}
