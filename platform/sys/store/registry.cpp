// The registry store on SQLite. Keys form a tree in one table (the five roots are fixed
// rows 1..5); values hang on keys. NOCASE gives the case-insensitive names.
#include "platform/sys/store/registry.h"

#include <sqlite3.h>

#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/sys/store/registry_sqlite.h"

namespace sys {
namespace {

using regdb::Statement;
using regdb::WriteTransaction;

constexpr int kSchemaVersion = 1;
// Long enough for another launcher's write to finish, short enough to give up on a store
// that someone keeps locked.
constexpr int kBusyTimeoutMs = 5000;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS reg_keys("
    "  id INTEGER PRIMARY KEY,"
    "  parent INTEGER REFERENCES reg_keys(id) ON DELETE CASCADE,"
    "  name TEXT NOT NULL COLLATE NOCASE,"
    "  UNIQUE(parent, name));"
    "CREATE TABLE IF NOT EXISTS reg_values("
    "  key INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE CASCADE,"
    "  name TEXT NOT NULL COLLATE NOCASE,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  UNIQUE(key, name));"
    "INSERT OR IGNORE INTO reg_keys(id, parent, name) VALUES"
    "  (1, NULL, 'HKEY_CLASSES_ROOT'), (2, NULL, 'HKEY_CURRENT_USER'),"
    "  (3, NULL, 'HKEY_LOCAL_MACHINE'), (4, NULL, 'HKEY_USERS'),"
    "  (5, NULL, 'HKEY_CURRENT_CONFIG');"
    "PRAGMA user_version = 1;";

// The statement is finished before returning: a read left open would keep this connection
// from ever waiting for the write lock.
std::int64_t SchemaVersion(sqlite3* db) {
    Statement version(db, "PRAGMA user_version");
    return version.Step() == SQLITE_ROW ? version.Int(0) : -1;
}

// "" when the store's pages and indexes are sound, else what is wrong with them.
std::string IntegrityProblem(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check(1)");
    if (!check.ok())
        return sqlite3_errmsg(db);
    int rc = check.Step();
    if (rc != SQLITE_ROW)
        return sqlite3_errmsg(db);
    std::string verdict = check.Text(0);
    if (verdict == "ok")
        return "";
    // One line for the message: the check's own report spans several.
    std::string oneLine;
    for (char c : verdict) {
        if (c == '\n')
            oneLine += "; ";
        else
            oneLine.push_back(c);
    }
    return "the store is damaged (" + oneLine + ")";
}

std::int64_t RootId(RegRoot root) {
    return static_cast<std::int64_t>(root) + 1;
}

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

struct Registry::Impl {
    sqlite3* db = nullptr;
    std::string file;
    std::string lastError;
    std::function<void(Registry&)> classesHook;

    ~Impl() { sqlite3_close_v2(db); }

    RegStatus Fail(const char* what) {
        lastError = std::string(what) + ": " + sqlite3_errmsg(db) + " (" + file + ")";
        return RegStatus::Refused;
    }

    // Looks up one child; 0 when missing, -1 on a store failure.
    std::int64_t FindChild(std::int64_t parent, std::string_view name, std::string* spelling) {
        Statement q(db, "SELECT id, name FROM reg_keys WHERE parent = ?1 AND name = ?2");
        q.Bind(1, parent).Bind(2, name);
        int rc = q.Step();
        if (rc == SQLITE_ROW) {
            if (spelling)
                *spelling = q.Text(1);
            return q.Int(0);
        }
        return rc == SQLITE_DONE ? 0 : -1;
    }

    // A name ends at its NUL on the other platform, and the store's case-blind comparison
    // stops there too, so names holding one would stand for each other: there are none.
    RegStatus RefuseNul(const char* what) {
        lastError = std::string(what) + ": a name may not hold a NUL character (" + file + ")";
        return RegStatus::Refused;
    }

    // Walks the path; the id of the key, 0 when some part is missing, -1 on failure.
    std::int64_t Find(RegRoot root, std::string_view path, std::string* stored) {
        if (path.find('\0') != std::string_view::npos)
            return 0;
        std::int64_t id = RootId(root);
        std::string joined;
        for (std::string_view part : SplitPath(path)) {
            std::string spelling;
            id = FindChild(id, part, &spelling);
            if (id <= 0)
                return id;
            if (!joined.empty())
                joined += '\\';
            joined += spelling;
        }
        if (stored)
            *stored = joined;
        return id;
    }

    // The store's message is taken before the transaction rolls back, which would clear it.
    RegStatus SetValue(std::int64_t key, std::string_view name, DWORD type,
                       const std::vector<unsigned char>& data) {
        if (name.find('\0') != std::string_view::npos)
            return RefuseNul("set value");
        WriteTransaction tx(db);
        if (!tx.began())
            return Fail("set value");
        Statement upsert(db,
                         "INSERT INTO reg_values(key, name, type, data) VALUES (?1, ?2, ?3, ?4) "
                         "ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, "
                         "data = excluded.data");
        upsert.Bind(1, key)
            .Bind(2, name)
            .Bind(3, static_cast<std::int64_t>(type))
            .BindBlob(4, data);
        if (upsert.Step() != SQLITE_DONE)
            return Fail("set value");
        return tx.Commit() ? RegStatus::Ok : Fail("set value");
    }

    bool Changed(Registry& self, RegRoot root) {
        if (root == RegRoot::ClassesRoot && classesHook)
            classesHook(self);
        return true;
    }
};

Registry::Registry(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Registry::~Registry() = default;

std::string Registry::DefaultFile() {
    if (const char* file = std::getenv("TESSARY_REGISTRY"); file && *file)
        return file;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config = std::string(home) + "/.config";
    } else {
        return "";
    }
    return config + "/tessary/registry.sqlite3";
}

std::unique_ptr<Registry> Registry::Open(const std::string& file, std::string* error) {
    auto setError = [&](const std::string& text) {
        if (error)
            *error = text;
    };
    if (file.empty()) {
        setError("no place for the registry file (HOME is not set)");
        return nullptr;
    }
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);

    auto impl = std::make_unique<Impl>();
    int rc = sqlite3_open_v2(file.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        // A file we may only read still serves for reading.
        sqlite3_close_v2(impl->db);
        impl->db = nullptr;
        rc = sqlite3_open_v2(file.c_str(), &impl->db, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK) {
        setError(file + ": " + (impl->db ? sqlite3_errmsg(impl->db) : "cannot open"));
        return nullptr;
    }
    sqlite3_busy_timeout(impl->db, kBusyTimeoutMs);
    sqlite3_exec(impl->db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);

    std::int64_t version = SchemaVersion(impl->db);
    if (version < 0) {
        setError(file + ": " + sqlite3_errmsg(impl->db));
        return nullptr;
    }
    if (version < kSchemaVersion) {
        // Another program may be making the same file right now: decide inside the lock.
        WriteTransaction tx(impl->db);
        bool made =
            tx.began() && (SchemaVersion(impl->db) >= kSchemaVersion ||
                           sqlite3_exec(impl->db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK);
        if (!made || !tx.Commit()) {
            setError(file + ": " + sqlite3_errmsg(impl->db));
            return nullptr;
        }
    } else if (version > kSchemaVersion) {
        setError(file + ": written by a newer version of the store");
        return nullptr;
    }
    // A damaged page would otherwise read as keys that are simply not there.
    std::string damage = IntegrityProblem(impl->db);
    if (!damage.empty()) {
        setError(file + ": " + damage);
        return nullptr;
    }
    impl->file = file;
    return std::unique_ptr<Registry>(new Registry(std::move(impl)));
}

const char* RegRootName(RegRoot root) {
    switch (root) {
        case RegRoot::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case RegRoot::CurrentUser:
            return "HKEY_CURRENT_USER";
        case RegRoot::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case RegRoot::Users:
            return "HKEY_USERS";
        case RegRoot::CurrentConfig:
            return "HKEY_CURRENT_CONFIG";
    }
    return "";
}

bool ParseRegRoot(std::string_view name, RegRoot* root) {
    static const struct {
        const char* shortName;
        RegRoot root;
    } kShort[] = {{"HKCR", RegRoot::ClassesRoot},
                  {"HKCU", RegRoot::CurrentUser},
                  {"HKLM", RegRoot::LocalMachine},
                  {"HKU", RegRoot::Users},
                  {"HKCC", RegRoot::CurrentConfig}};
    std::string text(name);
    for (const auto& entry : kShort) {
        if (strcasecmp(text.c_str(), entry.shortName) == 0 ||
            strcasecmp(text.c_str(), RegRootName(entry.root)) == 0) {
            *root = entry.root;
            return true;
        }
    }
    return false;
}

RegStatus Registry::OpenKey(RegRoot root, std::string_view path, RegKey* key) {
    std::string stored;
    std::int64_t id = impl_->Find(root, path, &stored);
    if (id < 0)
        return impl_->Fail("open key");
    if (id == 0)
        return RegStatus::NotFound;
    *key = RegKey{root, id, stored};
    return RegStatus::Ok;
}

bool Registry::KeyExists(RegRoot root, std::string_view path) {
    RegKey key;
    return OpenKey(root, path, &key) == RegStatus::Ok;
}

RegStatus Registry::CreateKey(RegRoot root, std::string_view path, RegKey* key) {
    // Reading first keeps an existing key from needing the write lock at all.
    if (OpenKey(root, path, key) == RegStatus::Ok)
        return RegStatus::Ok;
    if (path.find('\0') != std::string_view::npos)
        return impl_->RefuseNul("create key");
    WriteTransaction tx(impl_->db);
    if (!tx.began())
        return impl_->Fail("create key");
    std::int64_t id = RootId(root);
    std::string joined;
    for (std::string_view part : SplitPath(path)) {
        std::string spelling;
        std::int64_t child = impl_->FindChild(id, part, &spelling);
        if (child < 0)
            return impl_->Fail("create key");
        if (child == 0) {
            Statement insert(impl_->db, "INSERT INTO reg_keys(parent, name) VALUES (?1, ?2)");
            insert.Bind(1, id).Bind(2, part);
            if (insert.Step() != SQLITE_DONE)
                return impl_->Fail("create key");
            child = sqlite3_last_insert_rowid(impl_->db);
            spelling = std::string(part);
        }
        id = child;
        if (!joined.empty())
            joined += '\\';
        joined += spelling;
    }
    if (!tx.Commit())
        return impl_->Fail("create key");
    *key = RegKey{root, id, joined};
    impl_->Changed(*this, root);
    return RegStatus::Ok;
}

RegStatus Registry::DeleteKey(RegRoot root, std::string_view path) {
    if (SplitPath(path).empty())
        return RegStatus::Refused;
    WriteTransaction tx(impl_->db);
    if (!tx.began())
        return impl_->Fail("delete key");
    std::int64_t id = impl_->Find(root, path, nullptr);
    if (id < 0)
        return impl_->Fail("delete key");
    if (id == 0)
        return RegStatus::NotFound;
    Statement remove(impl_->db, "DELETE FROM reg_keys WHERE id = ?1");
    remove.Bind(1, id);
    if (remove.Step() != SQLITE_DONE || !tx.Commit())
        return impl_->Fail("delete key");
    impl_->Changed(*this, root);
    return RegStatus::Ok;
}

RegStatus Registry::SetString(const RegKey& key, std::string_view name, std::string_view text) {
    RegStatus status =
        impl_->SetValue(key.id, name, REG_SZ, std::vector<unsigned char>(text.begin(), text.end()));
    if (status != RegStatus::Ok)
        return status;
    impl_->Changed(*this, key.root);
    return status;
}

RegStatus Registry::SetBinary(const RegKey& key, std::string_view name,
                              const std::vector<BYTE>& bytes) {
    RegStatus status = impl_->SetValue(key.id, name, REG_BINARY, bytes);
    if (status != RegStatus::Ok)
        return status;
    impl_->Changed(*this, key.root);
    return status;
}

RegStatus Registry::DeleteValue(const RegKey& key, std::string_view name) {
    if (name.find('\0') != std::string_view::npos)
        return RegStatus::NotFound;
    WriteTransaction tx(impl_->db);
    if (!tx.began())
        return impl_->Fail("delete value");
    Statement remove(impl_->db, "DELETE FROM reg_values WHERE key = ?1 AND name = ?2");
    remove.Bind(1, key.id).Bind(2, name);
    if (remove.Step() != SQLITE_DONE)
        return impl_->Fail("delete value");
    bool removed = sqlite3_changes(impl_->db) > 0;
    if (!tx.Commit())
        return impl_->Fail("delete value");
    if (!removed)
        return RegStatus::NotFound;
    impl_->Changed(*this, key.root);
    return RegStatus::Ok;
}

RegStatus Registry::QueryValue(const RegKey& key, std::string_view name, RegValue* value) {
    if (name.find('\0') != std::string_view::npos)
        return RegStatus::NotFound;
    Statement q(impl_->db, "SELECT name, type, data FROM reg_values WHERE key = ?1 AND name = ?2");
    q.Bind(1, key.id).Bind(2, name);
    int rc = q.Step();
    if (rc == SQLITE_DONE)
        return RegStatus::NotFound;
    if (rc != SQLITE_ROW)
        return impl_->Fail("query value");
    *value = RegValue{q.Text(0), static_cast<DWORD>(q.Int(1)), q.Blob(2)};
    return RegStatus::Ok;
}

RegStatus Registry::EnumValues(const RegKey& key, std::vector<RegValue>* values) {
    values->clear();
    Statement q(impl_->db, "SELECT name, type, data FROM reg_values WHERE key = ?1 ORDER BY rowid");
    q.Bind(1, key.id);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        values->push_back(RegValue{q.Text(0), static_cast<DWORD>(q.Int(1)), q.Blob(2)});
    }
    return rc == SQLITE_DONE ? RegStatus::Ok : impl_->Fail("enumerate values");
}

RegStatus Registry::EnumSubkeys(const RegKey& key, std::vector<std::string>* names) {
    names->clear();
    Statement q(impl_->db,
                "SELECT name FROM reg_keys WHERE parent = ?1 ORDER BY name COLLATE NOCASE, name");
    q.Bind(1, key.id);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) names->push_back(q.Text(0));
    return rc == SQLITE_DONE ? RegStatus::Ok : impl_->Fail("enumerate subkeys");
}

void Registry::SetClassesChangedHook(std::function<void(Registry&)> hook) {
    impl_->classesHook = std::move(hook);
}

const std::string& Registry::LastError() const {
    return impl_->lastError;
}

}  // namespace sys
