// The file-type keys projected onto the freedesktop MIME and application entries of the
// user (XDG base directories). The store owns every file named tessary-<ext>.* there.
#include "platform/sys/store/registry_desktop.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/sys/big5.h"
#include "platform/sys/process.h"
#include "platform/sys/store/desktop_exec.h"

namespace sys {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPrefix = "tessary-";
constexpr DWORD kToolTimeoutMs = 30000;

struct FileType {
    std::string description;
    std::string command;
};

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Only extensions that make a sound MIME name and file name are projected.
bool ProjectableExtension(const std::string& ext) {
    if (ext.empty() || ext.size() > 64 || ext[0] == '.' || ext[0] == '-')
        return false;
    for (char c : ext) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '+' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

std::string DefaultText(Registry& registry, const std::string& path) {
    RegKey key;
    RegValue value;
    if (registry.OpenKey(RegRoot::ClassesRoot, path, &key) != RegStatus::Ok)
        return "";
    if (registry.QueryValue(key, "", &value) != RegStatus::Ok || value.type != REG_SZ)
        return "";
    return value.Text();
}

std::map<std::string, FileType> RegisteredTypes(Registry& registry) {
    std::map<std::string, FileType> types;
    RegKey root;
    std::vector<std::string> names;
    if (registry.OpenKey(RegRoot::ClassesRoot, "", &root) != RegStatus::Ok ||
        registry.EnumSubkeys(root, &names) != RegStatus::Ok) {
        return types;
    }
    for (const std::string& name : names) {
        if (name.size() < 2 || name[0] != '.' || !ProjectableExtension(name.substr(1)))
            continue;
        std::string className = DefaultText(registry, name);
        if (className.empty())
            continue;
        std::string command = DefaultText(registry, className + "\\shell\\open\\command");
        if (command.empty())
            continue;
        std::string description = DefaultText(registry, className);
        types[Lower(name.substr(1))] = {description.empty() ? className : description, command};
    }
    return types;
}

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A description for a desktop that reads UTF-8 on one line: the programs write Big5, and
// a line break would end the key early.
std::string DisplayText(const std::string& text) {
    std::string utf8 = IsValidUtf8(text) ? text : Big5ToUtf8(text);
    std::string out;
    for (char c : utf8) {
        auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7f ? ' ' : c);
    }
    return out;
}

// The entry file's escapes for a text value.
std::string EntryText(const std::string& text) {
    std::string out;
    for (char c : DisplayText(text)) {
        if (c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

std::string MimePackage(const std::string& ext, const FileType& type) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-" +
           ext +
           "\">\n"
           "    <comment>" +
           XmlEscaped(DisplayText(type.description)) +
           "</comment>\n"
           "    <glob pattern=\"*." +
           ext +
           "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string DesktopEntry(const std::string& ext, const FileType& type, const std::string& exec) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           EntryText(type.description) +
           "\n"
           "Exec=" +
           exec +
           "\n"
           "MimeType=application/x-" +
           ext +
           ";\n"
           "NoDisplay=true\n"
           "Terminal=false\n";
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside and renamed over, so a reader never sees half a file.
bool WriteIfChanged(const fs::path& file, const std::string& text) {
    std::error_code ec;
    if (fs::exists(file, ec) && ReadAll(file) == text)
        return false;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec)
        fs::remove(temp, ec);
    return !ec;
}

// Extensions of the files of ours in folder with the given suffix.
std::vector<std::string> OwnedExtensions(const fs::path& folder, const std::string& suffix) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() > std::string(kPrefix).size() + suffix.size() &&
            name.rfind(kPrefix, 0) == 0 && name.ends_with(suffix)) {
            found.push_back(name.substr(std::string(kPrefix).size(),
                                        name.size() - std::string(kPrefix).size() - suffix.size()));
        }
    }
    return found;
}

void ForgetDefault(const fs::path& mimeapps, const std::string& ext) {
    std::error_code ec;
    if (!fs::exists(mimeapps, ec))
        return;
    std::istringstream in(ReadAll(mimeapps));
    std::string line, kept;
    std::string mime = "application/x-" + ext + "=";
    std::string entry = kPrefix + ext + ".desktop";
    while (std::getline(in, line)) {
        if (line.rfind(mime, 0) == 0 && line.find(entry) != std::string::npos)
            continue;
        kept += line + "\n";
    }
    WriteIfChanged(mimeapps, kept);
}

void RunTool(const std::string& name, const std::vector<std::string>& args) {
    std::string path = FindSystemTool(name);
    if (path.empty())
        return;
    if (auto process = StartProgram(path, args))
        process->WaitFor(kToolTimeoutMs);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Some openers take the first word of Exec as the program and ignore quotes, and no escape
// can carry a byte that is not UTF-8, so a program whose path needs quoting is reached
// through a link whose path needs less. The program finds its own folder from its real
// path, not from the link.
std::string ReachableProgram(const fs::path& linkFolder, const std::string& program) {
    std::error_code ec;
    ExecForm direct = ExecFormOf(program);
    if (direct == ExecForm::Plain || !IsFile(program)) {
        fs::remove_all(linkFolder, ec);
        return program;
    }
    std::string name = fs::path(program).filename().string();
    if (ExecFormOf(name) != ExecForm::Plain) {
        name = "program";
    }
    fs::path link = linkFolder / name;
    if (ExecFormOf(link.string()) >= direct) {
        fs::remove_all(linkFolder, ec);
        return program;
    }
    if (!(fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == program)) {
        fs::remove_all(linkFolder, ec);
        fs::create_directories(linkFolder, ec);
        fs::create_symlink(program, link, ec);
        // Another writer may have made the same link meanwhile.
        if (ec && !(fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == program)) {
            return program;
        }
    }
    return link.string();
}

}  // namespace

DesktopFolders DesktopFoldersFromEnvironment() {
    DesktopFolders folders;
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    folders.dataHome = data && *data == '/' ? data : home + "/.local/share";
    folders.configHome = config && *config == '/' ? config : home + "/.config";
    return folders;
}

std::string DesktopExecLine(const std::string& command) {
    ParsedCommand parsed = ParseRegisteredCommand(command);
    std::string line;
    return ExecLine(parsed.program, parsed.args, &line) ? line : "";
}

namespace {

// Held for a whole reconcile. Two launchers registering at once would otherwise each read the
// registered types, and one could remove the file the other had just written for a type
// its own reading did not have yet.
class DesktopLock {
  public:
    explicit DesktopLock(const fs::path& folder) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        fd_ = ::open((folder / "desktop.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~DesktopLock() {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    DesktopLock(const DesktopLock&) = delete;
    DesktopLock& operator=(const DesktopLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace

void SyncDesktopFileTypes(Registry& registry, const DesktopFolders& folders) {
    if (folders.dataHome.empty())
        return;
    DesktopLock lock(fs::path(folders.dataHome) / "tessary");
    fs::path packages = fs::path(folders.dataHome) / "mime" / "packages";
    fs::path applications = fs::path(folders.dataHome) / "applications";
    fs::path mimeapps = fs::path(folders.configHome) / "mimeapps.list";
    std::map<std::string, FileType> types = RegisteredTypes(registry);

    bool mimeChanged = false, desktopChanged = false;
    std::vector<std::string> newDefaults;
    fs::path launchers = fs::path(folders.dataHome) / "tessary" / "launchers";
    for (const auto& [ext, type] : types) {
        mimeChanged |= WriteIfChanged(packages / (kPrefix + ext + ".xml"), MimePackage(ext, type));
        ParsedCommand command = ParseRegisteredCommand(type.command);
        std::string exec;
        fs::path entry = applications / (kPrefix + ext + ".desktop");
        if (!ExecLine(ReachableProgram(launchers / ext, command.program), command.args, &exec)) {
            // No entry at all rather than one that the desktop cannot read.
            std::error_code ec;
            if (fs::remove(entry, ec)) {
                desktopChanged = true;
                ForgetDefault(mimeapps, ext);
            }
            continue;
        }
        if (WriteIfChanged(entry, DesktopEntry(ext, type, exec))) {
            desktopChanged = true;
            newDefaults.push_back(ext);
        }
    }
    std::error_code ec;
    for (const std::string& ext : OwnedExtensions(packages, ".xml")) {
        if (!types.count(ext) && fs::remove(packages / (kPrefix + ext + ".xml"), ec)) {
            mimeChanged = true;
        }
    }
    for (const std::string& ext : OwnedExtensions(applications, ".desktop")) {
        if (!types.count(ext) && fs::remove(applications / (kPrefix + ext + ".desktop"), ec)) {
            desktopChanged = true;
            ForgetDefault(mimeapps, ext);
            fs::remove_all(launchers / ext, ec);
        }
    }
    if (mimeChanged)
        RunTool("update-mime-database", {(fs::path(folders.dataHome) / "mime").string()});
    if (desktopChanged)
        RunTool("update-desktop-database", {applications.string()});
    for (const std::string& ext : newDefaults) {
        RunTool("xdg-mime", {"default", kPrefix + ext + ".desktop", "application/x-" + ext});
    }
}

std::unique_ptr<Registry> OpenUserRegistry(std::string* error) {
    std::unique_ptr<Registry> registry = Registry::Open(Registry::DefaultFile(), error);
    if (registry) {
        DesktopFolders folders = DesktopFoldersFromEnvironment();
        registry->SetClassesChangedHook(
            [folders](Registry& r) { SyncDesktopFileTypes(r, folders); });
    }
    return registry;
}

}  // namespace sys
