#include "okvrun/registration.h"

#include <vector>

#include "platform/sys/store/desktop_exec.h"

namespace {

using sys::RegKey;
using sys::RegRoot;
using sys::RegStatus;

// Writes in order and stops at the first refusal, so what was written before it stays and
// nothing after it is tried.
class Writer {
  public:
    explicit Writer(sys::Registry& registry) : registry_(registry) {}

    void Text(RegRoot root, const std::string& path, const std::string& name,
              const std::string& text) {
        RegKey key;
        if (Open(root, path, name, &key) && registry_.SetString(key, name, text) != RegStatus::Ok) {
            Refused("Failed to set data for '" + name + "'");
        }
    }

    void Binary(RegRoot root, const std::string& path, const std::string& name,
                const std::vector<BYTE>& bytes) {
        RegKey key;
        if (Open(root, path, name, &key) &&
            registry_.SetBinary(key, name, bytes) != RegStatus::Ok) {
            Refused("Failed to set data for '" + name + "'");
        }
    }

    // A key that is missing is no failure; a store that refuses is.
    void DeleteKeyIfPresent(RegRoot root, const std::string& path) {
        if (outcome_.ok && registry_.DeleteKey(root, path) == RegStatus::Refused) {
            Refused("Failed to delete key '" + path + "'");
        }
    }

    void DeleteValueIfPresent(const RegKey& key, const std::string& name) {
        if (outcome_.ok && registry_.DeleteValue(key, name) == RegStatus::Refused) {
            Refused("Failed to delete value '" + name + "'");
        }
    }

    bool ok() const { return outcome_.ok; }
    const RegistryOutcome& outcome() const { return outcome_; }
    sys::Registry& registry() { return registry_; }

  private:
    bool Open(RegRoot root, const std::string& path, const std::string& name, RegKey* key) {
        if (!outcome_.ok)
            return false;
        // A key that cannot be made cannot take the value either.
        if (registry_.CreateKey(root, path, key) != RegStatus::Ok) {
            Refused("Failed to set data for '" + name + "'");
            return false;
        }
        return true;
    }

    // The store's own reason follows the message, so that a user can tell a locked store
    // from a damaged or read-only one.
    void Refused(const std::string& message) {
        outcome_.ok = false;
        outcome_.message = message;
        if (!registry_.LastError().empty())
            outcome_.message += ": " + registry_.LastError();
    }

    sys::Registry& registry_;
    RegistryOutcome outcome_;
};

std::string FileNamePart(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Another copy of the launcher elsewhere (an earlier installation) is no longer trusted.
void TrustOnlyThisCopy(Writer& writer, RegRoot root, const std::string& keyPath,
                       const std::string& fullPath) {
    RegKey key;
    if (writer.registry().CreateKey(root, keyPath, &key) == RegStatus::Ok) {
        std::vector<sys::RegValue> values;
        writer.registry().EnumValues(key, &values);
        for (const sys::RegValue& value : values) {
            if (value.name != fullPath && FileNamePart(value.name) == FileNamePart(fullPath)) {
                writer.DeleteValueIfPresent(key, value.name);
            }
        }
    }
    writer.Text(root, keyPath, fullPath, "Yes");
}

}  // namespace

RegistryOutcome RegisterType(sys::Registry& registry, const LauncherPaths& paths,
                             const std::string& ext) {
    Writer w(registry);
    const std::string className = "\\" + ext + "file";
    w.Text(RegRoot::ClassesRoot, "\\." + ext, "", ext + "file");
    w.Text(RegRoot::ClassesRoot, className, "", "Tessary " + ext);
    w.Binary(RegRoot::ClassesRoot, className, "EditFlags", {0x00, 0x00, 0x01, 0x00});
    w.Text(RegRoot::ClassesRoot, className + "\\shell\\open\\command", "",
           sys::RegisteredCommand(paths.fullPath));
    const std::string appPath = std::string(kAppPathsKey) + paths.exeName;
    w.Text(RegRoot::LocalMachine, appPath, "", paths.fullPath);
    w.Text(RegRoot::LocalMachine, appPath, "path", paths.homeDir);
    // The browser is trusted only where it has been installed: its key is never created.
    if (w.ok() && registry.KeyExists(RegRoot::CurrentUser, kTrustedAppsKey)) {
        TrustOnlyThisCopy(w, RegRoot::CurrentUser, kTrustedAppsKey, paths.fullPath);
        if (w.ok())
            TrustOnlyThisCopy(w, RegRoot::Users, kDefaultUserTrustedAppsKey, paths.fullPath);
    }
    return w.outcome();
}

RegistryOutcome UnregisterType(sys::Registry& registry, const LauncherPaths& paths,
                               const std::string& ext) {
    Writer w(registry);
    const std::string className = "\\" + ext + "file";
    w.DeleteKeyIfPresent(RegRoot::ClassesRoot, "\\." + ext);
    w.DeleteKeyIfPresent(RegRoot::ClassesRoot, className);
    w.Text(RegRoot::ClassesRoot, className + "\\shell\\open\\command", "",
           sys::RegisteredCommand(paths.path));
    w.DeleteKeyIfPresent(RegRoot::LocalMachine, std::string(kAppPathsKey) + paths.exeName);
    if (!w.ok() || !registry.KeyExists(RegRoot::CurrentUser, kTrustedAppsKey))
        return w.outcome();
    RegKey key;
    if (registry.OpenKey(RegRoot::CurrentUser, kTrustedAppsKey, &key) == RegStatus::Ok) {
        w.DeleteValueIfPresent(key, paths.path);
    }
    if (w.ok() &&
        registry.OpenKey(RegRoot::Users, kDefaultUserTrustedAppsKey, &key) == RegStatus::Ok) {
        w.DeleteValueIfPresent(key, paths.path);
    }
    return w.outcome();
}
