#pragma once
// The registry: keys under five roots, each key with named values of text or bytes, kept
// in one database file so that it survives the programs and two writers at once lose
// nothing. Names of keys and values compare without regard to case (ASCII); the spelling
// of the first write is kept; a name never holds a NUL character (such a write is Refused,
// such a name is not found). Every write is one transaction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/types.h"

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;

namespace sys {

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

inline constexpr RegRoot kAllRegRoots[] = {RegRoot::ClassesRoot, RegRoot::CurrentUser,
                                           RegRoot::LocalMachine, RegRoot::Users,
                                           RegRoot::CurrentConfig};

// "HKEY_CLASSES_ROOT" ...
const char* RegRootName(RegRoot root);
// Accepts the long names and the short forms HKCR, HKCU, HKLM, HKU, HKCC (any case).
bool ParseRegRoot(std::string_view name, RegRoot* root);

enum class RegStatus {
    Ok,
    NotFound,  // the key or value does not exist
    Refused,   // the store could not carry out the request (read-only, locked, damaged)
};

struct RegValue {
    std::string name;  // "" is the key's default value
    DWORD type = REG_SZ;
    std::vector<BYTE> data;  // text without terminator for REG_SZ
    std::string Text() const { return std::string(data.begin(), data.end()); }
};

// An opened key. Stays valid as a name for the key; writes through it fail with Refused
// when the key has been deleted meanwhile.
struct RegKey {
    RegRoot root = RegRoot::ClassesRoot;
    std::int64_t id = 0;
    std::string path;  // stored spelling, components joined by backslashes, no leading one
};

class Registry {
  public:
    // $TESSARY_REGISTRY, else $XDG_CONFIG_HOME/tessary/registry.sqlite3 (XDG_CONFIG_HOME
    // defaulting to ~/.config).
    static std::string DefaultFile();

    // Opens the store, creating the file and its folder when missing. Null on failure,
    // with the reason in *error when given. A file that may not be written opens for
    // reading; its writes are then Refused.
    static std::unique_ptr<Registry> Open(const std::string& file, std::string* error = nullptr);

    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Paths are relative to the root, components separated by backslashes; leading and
    // doubled backslashes are ignored. An empty path is the root itself.
    RegStatus CreateKey(RegRoot root, std::string_view path, RegKey* key);  // open or create
    RegStatus OpenKey(RegRoot root, std::string_view path, RegKey* key);    // existing only
    bool KeyExists(RegRoot root, std::string_view path);
    // Deletes the key with all its subkeys and values. A root cannot be deleted.
    RegStatus DeleteKey(RegRoot root, std::string_view path);

    RegStatus SetString(const RegKey& key, std::string_view name, std::string_view text);
    RegStatus SetBinary(const RegKey& key, std::string_view name, const std::vector<BYTE>& bytes);
    RegStatus DeleteValue(const RegKey& key, std::string_view name);
    RegStatus QueryValue(const RegKey& key, std::string_view name, RegValue* value);
    // Values in the order they were first written.
    RegStatus EnumValues(const RegKey& key, std::vector<RegValue>* values);
    // Names of the direct subkeys, sorted without regard to case.
    RegStatus EnumSubkeys(const RegKey& key, std::vector<std::string>* names);

    // Called after every committed change under HKEY_CLASSES_ROOT (the file types).
    void SetClassesChangedHook(std::function<void(Registry&)> hook);

    // The store's message for the last failure.
    const std::string& LastError() const;

  private:
    struct Impl;
    explicit Registry(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The store the programs share: DefaultFile(), with the file types projected onto the
// desktop's MIME and application entries (registry_desktop.h). Null on failure.
std::unique_ptr<Registry> OpenUserRegistry(std::string* error = nullptr);

}  // namespace sys
