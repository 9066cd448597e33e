#pragma once
// The layers of the tree as one table, and the checks of the includes and links against
// it. Every folder that holds code belongs to exactly one module of the table (the
// longest folder that is a prefix of its path); a module may use the modules and the
// kinds of library its row names, and nothing else.
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Module {
    std::string folder;               // "platform/win", relative to the top of the tree
    std::vector<std::string> mayUse;  // module folders and library kinds ("Qt", "POSIX", "*" = any)
    bool listed = true;               // named in the module list of the top CMakeLists.txt
};

// The table of the real tree, lowest layer first.
const std::vector<Module>& Table();

// One library target of the build: its name, the folder of the CMakeLists.txt that made it,
// and what it links.
struct Target {
    std::string name;
    std::string folder;
    std::vector<std::string> links;
};

// What the configure step wrote to link_graph.txt: the targets and the module list of the
// top CMakeLists.txt.
struct BuildGraph {
    std::vector<Target> targets;
    std::vector<std::string> modules;
};
bool ReadBuildGraph(const std::filesystem::path& file, BuildGraph* graph, std::string* error);

// Each check returns one line per violation, "where: what".
// The table itself: every name in a row is a module of it or a kind of library, and no
// module may use itself through a chain of others.
std::vector<std::string> CheckTable(const std::vector<Module>& table);
std::vector<std::string> CheckIncludes(const std::filesystem::path& top,
                                       const std::vector<Module>& table);
std::vector<std::string> CheckLinks(const std::vector<Target>& targets,
                                    const std::vector<Module>& table);
// The top CMakeLists.txt lists every module of the table that it builds, in an order where
// each comes after what it uses, and every listed module is there.
std::vector<std::string> CheckModuleList(const BuildGraph& graph, const std::filesystem::path& top,
                                         const std::vector<Module>& table);
// Each folder under tests/ that has a CMakeLists.txt tests the built folder of the same path,
// or of that path under one of `groups` (tests/sys/store: platform/sys/store); the folders
// of `wholeTree` (tests/layers) test the tree as a whole.
std::vector<std::string> CheckTestFolders(const std::filesystem::path& top,
                                          const std::vector<std::string>& groups,
                                          const std::vector<std::string>& wholeTree);

}  // namespace layers
