#include "tests/layers/layer_check.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {

namespace {

const char kAny[] = "*";

// The module a path belongs to: the longest folder of the table that holds it; null when
// none does.
const Module* ModuleOf(const std::string& path, const std::vector<Module>& table) {
    const Module* best = nullptr;
    for (const Module& m : table) {
        bool holds = path == m.folder || path.rfind(m.folder + "/", 0) == 0;
        if (holds && (best == nullptr || m.folder.size() > best->folder.size()))
            best = &m;
    }
    return best;
}

bool MayUse(const Module& user, const std::string& used) {
    if (used == user.folder)
        return true;
    const auto& may = user.mayUse;
    return std::find(may.begin(), may.end(), used) != may.end() ||
           std::find(may.begin(), may.end(), kAny) != may.end();
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The kind of library an angle-bracket header comes from: "" for the C++ and C standard
// libraries, "?" for one the table does not know.
std::string HeaderKind(const std::string& h) {
    static const std::regex qt(R"(Q[A-Za-z0-9]*|Qt[A-Za-z0-9]*/.*)");
    static const std::regex gl(R"((GL|GLES\d*|EGL|KHR|epoxy)/.*)");
    static const std::set<std::string> posix = {
        "unistd.h",  "fcntl.h",   "dirent.h",  "signal.h",  "poll.h",      "spawn.h",
        "pthread.h", "dlfcn.h",   "strings.h", "termios.h", "pwd.h",       "grp.h",
        "glob.h",    "fnmatch.h", "libgen.h",  "sched.h",   "semaphore.h", "syslog.h",
        "wait.h",    "netdb.h",   "ftw.h",     "malloc.h"};
    static const std::set<std::string> c = {
        "assert.h", "ctype.h",  "errno.h",  "float.h",  "inttypes.h", "limits.h", "locale.h",
        "math.h",   "setjmp.h", "stdarg.h", "stddef.h", "stdint.h",   "stdio.h",  "stdlib.h",
        "string.h", "time.h",   "wchar.h",  "wctype.h", "stdbool.h"};
    if (std::regex_match(h, qt))
        return "Qt";
    if (std::regex_match(h, gl))
        return "GL";
    if (StartsWith(h, "X11/") || StartsWith(h, "xcb/"))
        return "X11";
    if (posix.count(h) || StartsWith(h, "sys/") || StartsWith(h, "netinet/") ||
        StartsWith(h, "arpa/") || StartsWith(h, "linux/"))
        return "POSIX";
    if (h == "iconv.h")
        return "iconv";
    if (h == "sqlite3.h")
        return "SQLite";
    if (h == "ini.h" || h == "INIReader.h")
        return "inih";
    if (StartsWith(h, "assimp/"))
        return "Assimp";
    if (StartsWith(h, "gtest/") || StartsWith(h, "gmock/"))
        return "GoogleTest";
    if (StartsWith(h, "benchmark/"))
        return "Benchmark";
    if (h.find('/') == std::string::npos && h.find('.') == std::string::npos)
        return "";
    if (c.count(h))
        return "";
    return "?";
}

// The kind of library a link item names, for items that are not targets of the tree.
std::string LinkKind(const std::string& item) {
    static const std::vector<std::pair<std::string, std::string>> prefixes = {
        {"Qt6::", "Qt"},           {"OpenGL::", "GL"},           {"X11::", "X11"},
        {"assimp::", "Assimp"},    {"SQLite::", "SQLite"},       {"PkgConfig::INIH", "inih"},
        {"GTest::", "GoogleTest"}, {"benchmark::", "Benchmark"}, {"Iconv::", "iconv"},
        {"Threads::", "POSIX"}};
    for (const auto& [prefix, kind] : prefixes)
        if (StartsWith(item, prefix.c_str()))
            return kind;
    if (item == "inih")
        return "inih";
    if (item == "pthread" || item == "dl" || item == "rt")
        return "POSIX";
    return "?";
}

bool IsSource(const fs::path& p) {
    static const std::set<std::string> exts = {".h", ".hpp", ".hh", ".c", ".cc", ".cpp", ".cxx"};
    return exts.count(p.extension().string()) > 0;
}

// Build trees, version control and installed packages hold no code of ours.
bool Skipped(const fs::path& dir) {
    std::string name = dir.filename().string();
    return name.empty() || name[0] == '.' || name == "node_modules" ||
           fs::exists(dir / "CMakeCache.txt");
}

std::string Relative(const fs::path& p, const fs::path& top) {
    return p.lexically_relative(top).generic_string();
}

void CheckFile(const fs::path& file, const fs::path& top, const Module& module,
               const std::vector<Module>& table, std::vector<std::string>* found) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::string line;
    int number = 0;
    const std::string where = Relative(file, top);
    while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include))
            continue;
        const std::string header = m[2];
        const std::string at = where + ":" + std::to_string(number) + ": ";
        if (m[1] == "<") {
            std::string kind = HeaderKind(header);
            if (kind == "?" && !MayUse(module, kAny))
                found->push_back(at + "<" + header + "> is from a library the table does not know");
            else if (!kind.empty() && kind != "?" && !MayUse(module, kind))
                found->push_back(at + module.folder + " may not use " + kind + " (<" + header +
                                 ">)");
            continue;
        }
        fs::path target = file.parent_path() / header;
        if (!fs::exists(target))
            target = top / header;
        if (!fs::exists(target)) {
            found->push_back(at + "\"" + header + "\" is neither beside the file nor in the tree");
            continue;
        }
        const Module* used =
            ModuleOf(Relative(fs::weakly_canonical(target), fs::weakly_canonical(top)), table);
        if (used == nullptr)
            found->push_back(at + "\"" + header + "\" is in no module of the table");
        else if (!MayUse(module, used->folder))
            found->push_back(at + module.folder + " may not use " + used->folder + " (\"" + header +
                             "\")");
    }
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, by))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// The kinds of library that HeaderKind and LinkKind name, and "*" for any.
const std::set<std::string>& Kinds() {
    static const std::set<std::string> kinds = {"Qt",         "GL",        "X11",  "POSIX",
                                                "iconv",      "SQLite",    "inih", "Assimp",
                                                "GoogleTest", "Benchmark", kAny};
    return kinds;
}

bool Names(const Module& m, const std::string& name) {
    return std::count(m.mayUse.begin(), m.mayUse.end(), name) > 0;
}

// The modules a row may use, "*" standing for every module that is not itself a "*" row
// (the tests and the benchmarks use everything, nothing uses them).
std::vector<const Module*> Uses(const Module& m, const std::vector<Module>& table) {
    std::vector<const Module*> uses;
    for (const Module& other : table)
        if (&other != &m && (Names(m, other.folder) || (Names(m, kAny) && !Names(other, kAny))))
            uses.push_back(&other);
    return uses;
}

}  // namespace

std::vector<std::string> CheckTable(const std::vector<Module>& table) {
    std::vector<std::string> found;
    std::set<std::string> folders;
    for (const Module& m : table) folders.insert(m.folder);
    for (const Module& m : table) {
        for (const std::string& name : m.mayUse)
            if (!folders.count(name) && !Kinds().count(name))
                found.push_back(m.folder + ": names " + name +
                                ", neither a module nor a kind of library");
        // Breadth first from m; a way back to m is a cycle, printed along the first path found.
        std::map<const Module*, const Module*> cameFrom;
        std::vector<const Module*> queue = {&m};
        const Module* closing = nullptr;
        for (size_t i = 0; i < queue.size() && closing == nullptr; ++i) {
            for (const Module* next : Uses(*queue[i], table)) {
                if (next == &m) {
                    closing = queue[i];
                    break;
                }
                if (cameFrom.emplace(next, queue[i]).second)
                    queue.push_back(next);
            }
        }
        if (closing == nullptr)
            continue;
        std::string chain = m.folder;
        for (const Module* at = closing; at != &m; at = cameFrom[at])
            chain = at->folder + " -> " + chain;
        found.push_back(m.folder + ": may use itself: " + m.folder + " -> " + chain);
    }
    return found;
}

std::vector<std::string> CheckIncludes(const fs::path& top, const std::vector<Module>& table) {
    std::vector<std::string> found;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
         ++it) {
        if (it->is_directory() && Skipped(it->path())) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && IsSource(it->path()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string where = Relative(file, top);
        const Module* module = ModuleOf(where, table);
        if (module == nullptr) {
            found.push_back(where + ": the folder is in no module of the table");
            continue;
        }
        CheckFile(file, top, *module, table, &found);
    }
    return found;
}

std::vector<std::string> CheckLinks(const std::vector<Target>& targets,
                                    const std::vector<Module>& table) {
    std::map<std::string, std::string> folderOf;
    for (const Target& t : targets) folderOf[t.name] = t.folder;
    std::vector<std::string> found;
    for (const Target& t : targets) {
        const Module* module = ModuleOf(t.folder, table);
        if (module == nullptr) {
            found.push_back(t.name + " (" + t.folder +
                            "): the folder is in no module of the table");
            continue;
        }
        for (const std::string& item : t.links) {
            std::string used;
            auto it = folderOf.find(item);
            if (it != folderOf.end()) {
                const Module* other = ModuleOf(it->second, table);
                used = other ? other->folder : it->second;
            } else {
                used = LinkKind(item);
            }
            if (used == "?" && !MayUse(*module, kAny))
                found.push_back(t.name + " (" + t.folder + "): links " + item +
                                ", which the table does not know");
            else if (used != "?" && !MayUse(*module, used))
                found.push_back(t.name + " (" + t.folder + "): " + module->folder +
                                " may not link " + item + " (" + used + ")");
        }
    }
    return found;
}

std::vector<std::string> CheckModuleList(const BuildGraph& graph, const fs::path& top,
                                         const std::vector<Module>& table) {
    std::vector<std::string> found;
    std::map<std::string, size_t> position;
    for (size_t i = 0; i < graph.modules.size(); ++i) position[graph.modules[i]] = i;
    for (const Module& m : table) {
        if (m.listed && !position.count(m.folder))
            found.push_back(m.folder + ": in the table but not in the module list");
        if (!m.listed && position.count(m.folder))
            found.push_back(m.folder + ": in the module list but added on its own");
    }
    for (size_t i = 0; i < graph.modules.size(); ++i) {
        const std::string& name = graph.modules[i];
        auto row = std::find_if(table.begin(), table.end(),
                                [&](const Module& m) { return m.folder == name; });
        if (row == table.end()) {
            found.push_back(name + ": in the module list but not in the table");
            continue;
        }
        if (!fs::exists(top / name / "CMakeLists.txt"))
            found.push_back(name + ": listed, but it has no CMakeLists.txt");
        for (const std::string& used : row->mayUse) {
            auto at = position.find(used);
            if (at != position.end() && at->second > i)
                found.push_back(name + ": listed before " + used + ", which it may use");
        }
    }
    return found;
}

std::vector<std::string> CheckTestFolders(const fs::path& top,
                                          const std::vector<std::string>& groups,
                                          const std::vector<std::string>& wholeTree) {
    std::vector<std::string> found;
    const fs::path tests = top / "tests";
    std::vector<std::string> folders;
    for (auto it = fs::recursive_directory_iterator(tests);
         it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && Skipped(it->path()))
            it.disable_recursion_pending();
        else if (it->is_directory() && fs::exists(it->path() / "CMakeLists.txt"))
            folders.push_back(Relative(it->path(), tests));
    }
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) {
        if (std::count(wholeTree.begin(), wholeTree.end(), folder))
            continue;
        std::vector<fs::path> candidates = {top / folder};
        for (const std::string& group : groups) candidates.push_back(top / group / folder);
        bool mirrors = std::any_of(candidates.begin(), candidates.end(), [](const fs::path& p) {
            return fs::exists(p / "CMakeLists.txt");
        });
        if (!mirrors)
            found.push_back("tests/" + folder + ": tests no built folder of the same path");
    }
    return found;
}

bool ReadBuildGraph(const fs::path& file, BuildGraph* graph, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = "cannot read " + file.string();
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        std::string field;
        while (std::getline(row, field, '\t')) fields.push_back(field);
        fields.resize(3);
        if (fields[0] == "modules") {
            graph->modules = Split(fields[1], ';');
        } else if (!fields[0].empty()) {
            graph->targets.push_back({fields[0], fields[1], Split(fields[2], ';')});
        }
    }
    if (graph->modules.empty()) {
        *error = file.string() + " has no module list";
        return false;
    }
    return true;
}

}  // namespace layers
