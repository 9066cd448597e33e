// The registry store itself: keys, values, names without case, deletion, enumeration,
// refused writes, and the export text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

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
    std::string all = sys::ExportRegistry(*registry);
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
    ASSERT_TRUE(sys::ExportRegistryKey(*registry, RegRoot::ClassesRoot, "okvfile\\shell", &one));
    EXPECT_EQ(one,
              "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\OKVfile\\shell]\n\n"
              "[HKEY_CLASSES_ROOT\\OKVfile\\shell\\open]\n\n"
              "[HKEY_CLASSES_ROOT\\OKVfile\\shell\\open\\command]\n@=\"/a \\\"b\\\"\\\\c %1\"\n\n");
    EXPECT_FALSE(sys::ExportRegistryKey(*registry, RegRoot::ClassesRoot, "nothing", &one));
}

TEST(RegRootNames, LongAndShortFormsParse) {
    sys::RegRoot root;
    ASSERT_TRUE(sys::ParseRegRoot("hkcu", &root));
    EXPECT_EQ(root, RegRoot::CurrentUser);
    ASSERT_TRUE(sys::ParseRegRoot("HKEY_USERS", &root));
    EXPECT_EQ(root, RegRoot::Users);
    EXPECT_FALSE(sys::ParseRegRoot("HKEY_NOWHERE", &root));
}
