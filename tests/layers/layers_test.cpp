// The tree keeps its layers: every include and every link goes down the table in
// tests/layers/layer_table.cpp, and the module list of the top CMakeLists.txt agrees with it.
// The checker is shown each kind of break first, or passing on the real tree would prove nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/layers/layer_check.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using layers::Table;

namespace {

// Test folders drop the group of their module: tests/sys/store tests platform/sys/store.
const std::vector<std::string> kTestGroups = {"platform", "vorel", "resources"};
const std::vector<std::string> kWholeTreeTests = {"layers"};

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

// A folder of a fixture tree with an empty CMakeLists.txt.
void AddBuiltFolder(const fs::path& top, const std::string& folder) {
    fs::create_directories(top / folder);
    std::ofstream(top / folder / "CMakeLists.txt");
}

layers::BuildGraph RealGraph() {
    layers::BuildGraph graph;
    std::string error;
    EXPECT_TRUE(
        layers::ReadBuildGraph(fs::path(TESSARY_BUILD_DIR) / "link_graph.txt", &graph, &error))
        << error;
    return graph;
}

}  // namespace

TEST(Layers, EveryIncludeGoesDownTheTable) {
    auto found = layers::CheckIncludes(TESSARY_SOURCE_DIR, Table());
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST(Layers, EveryLinkGoesDownTheTable) {
    auto graph = RealGraph();
    ASSERT_FALSE(graph.targets.empty());
    auto found = layers::CheckLinks(graph.targets, Table());
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST(Layers, TheModuleListAgreesWithTheTable) {
    auto found = layers::CheckModuleList(RealGraph(), TESSARY_SOURCE_DIR, Table());
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST(Layers, TheTableNamesWhatItKnowsAndHasNoCycle) {
    auto found = layers::CheckTable(Table());
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST(Layers, TestFoldersMirrorTheModules) {
    auto found = layers::CheckTestFolders(TESSARY_SOURCE_DIR, kTestGroups, kWholeTreeTests);
    EXPECT_TRUE(found.empty()) << Lines(found);
}

struct IncludeCase {
    const char* name;
    const char* file;  // relative to the fixture's top
    const char* text;
    const char* report;  // empty: the file keeps the layers
};

class IncludeFixture : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeFixture, IsReportedOnceOrNotAtAll) {
    const IncludeCase& c = GetParam();
    testsupport::TempFolder top("layers");
    ASSERT_TRUE(top.ok());
    // The headers the fixtures name, so that quoted includes resolve.
    for (const char* header : {"platform/sys/tick.h", "platform/gdi/dc.h", "platform/win/window.h",
                               "resources/dialogs/dialogs.h", "vorel/okvapp/world.h",
                               "vorel/shell/main_view.h", "vorel/meshes/mesh.h"}) {
        fs::create_directories((top / header).parent_path());
        std::ofstream(top / header) << "#pragma once\n";
    }
    fs::create_directories((top / c.file).parent_path());
    std::ofstream(top / c.file) << c.text;
    auto found = layers::CheckIncludes(top.path(), Table());
    if (*c.report == '\0') {
        EXPECT_TRUE(found.empty()) << Lines(found);
        return;
    }
    ASSERT_EQ(found.size(), 1u) << Lines(found);
    EXPECT_NE(found[0].find(c.report), std::string::npos) << found[0];
}

const IncludeCase kIncludeCases[] = {
    {"ToolkitAbovePlatform", "vorel/scene/bad.cpp", "#include <QWidget>\n",
     "vorel/scene/bad.cpp:1: vorel/scene may not use Qt"},
    {"PosixAbovePlatform", "vorel/panels/bad.cpp", "#include <unistd.h>\n",
     "vorel/panels may not use POSIX"},
    {"GlAbovePlatform", "astro/bad.h", "#include <GL/gl.h>\n", "astro may not use GL"},
    {"X11InTheDrawingLayer", "platform/gdi/bad.cpp", "#include <X11/Xlib.h>\n",
     "platform/gdi may not use X11"},
    {"X11AbovePlatform", "rira/bad.cpp", "#include <X11/Xlib.h>\n", "rira may not use X11"},
    {"EglAbovePlatform", "vorel/okvapp/bad.cpp", "#include <EGL/egl.h>\n",
     "vorel/okvapp may not use GL"},
    {"PosixFolderAbovePlatform", "okvrun/bad.cpp", "#include <sys/mman.h>\n",
     "okvrun may not use POSIX"},
    {"ToolkitInTheData", "resources/images/bad.cpp", "#include <QtCore/qglobal.h>\n",
     "resources may not use Qt"},
    {"GlInTheData", "resources/orbits/bad.h", "#include <GL/gl.h>\n", "resources may not use GL"},
    {"UpwardInsidePlatform", "platform/sys/bad.cpp", "#include \"platform/gdi/dc.h\"\n",
     "platform/sys may not use platform/gdi"},
    {"PlatformIncludesTheData", "platform/win/bad.cpp",
     "#include \"resources/dialogs/dialogs.h\"\n", "platform/win may not use resources"},
    {"MeshesIncludeTheFramework", "vorel/meshes/bad.cpp", "#include \"vorel/okvapp/world.h\"\n",
     "vorel/meshes may not use vorel/okvapp"},
    {"ProgramIncludesAnotherProgram", "okvrun/bad.cpp", "#include \"vorel/shell/main_view.h\"\n",
     "okvrun may not use vorel/shell"},
    {"DataIncludesAFeature", "resources/bad.h", "  #  include \"vorel/meshes/mesh.h\"\n",
     "resources may not use vorel/meshes"},
    {"UnknownLibrary", "vorel/shell/bad.cpp", "#include <png.h>\n",
     "a library the table does not know"},
    {"MissingHeader", "vorel/shell/bad.cpp", "#include \"vorel/shell/gone.h\"\n",
     "neither beside the file nor in the tree"},
    {"FolderOutsideTheTable", "newmodule/bad.cpp", "int x;\n",
     "newmodule/bad.cpp: the folder is in no module"},
    {"ToolsAreScannedToo", "tools/gen/bad.cpp", "#include \"vorel/okvapp/world.h\"\n",
     "tools may not use vorel/okvapp"},
    {"DownwardIsFine", "vorel/shell/good.cpp",
     "#include <vector>\n#include <cmath>\n#include \"platform/win/window.h\"\n#include "
     "\"vorel/okvapp/world.h\"\n"
     "// #include <QWidget>\n",
     ""},
    {"BesideTheFileIsFine", "platform/win/good.cpp", "#include \"window.h\"\n#include <QWidget>\n",
     ""},
    {"TestsMayUseAnything", "tests/win/good.cpp", "#include <QWidget>\n#include <unistd.h>\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Layers, IncludeFixture, ::testing::ValuesIn(kIncludeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layers, CheckerCatchesAnIncludeCycle) {
    // Each header of the two modules includes the other's: the one going up is the break.
    testsupport::TempFolder top("layers");
    ASSERT_TRUE(top.ok());
    fs::create_directories(top / "vorel/meshes");
    fs::create_directories(top / "vorel/okvapp");
    std::ofstream(top / "vorel/meshes/mesh.h")
        << "#pragma once\n#include \"vorel/okvapp/world.h\"\n";
    std::ofstream(top / "vorel/okvapp/world.h")
        << "#pragma once\n#include \"vorel/meshes/mesh.h\"\n";
    auto found = layers::CheckIncludes(top.path(), Table());
    EXPECT_EQ(found, (std::vector<std::string>{"vorel/meshes/mesh.h:2: vorel/meshes may not use "
                                               "vorel/okvapp (\"vorel/okvapp/world.h\")"}))
        << Lines(found);
}

TEST(Layers, CheckerCatchesATableWithACycleOrAStrayName) {
    // A table that lets two modules use each other would let both includes above pass.
    const std::vector<layers::Module> table = {
        {"platform/sys", {"POSIX"}},
        {"vorel/meshes", {"platform/sys", "vorel/okvapp"}},
        {"vorel/okvapp", {"vorel/scene", "Qt"}},
        {"vorel/scene", {"vorel/meshes"}},
        {"astro", {"Qtt"}},
        {"rira", {"tests"}},  // the tests use everything: naming them closes a cycle
        {"tests", {"*"}, false},
        {"bench", {"*"}, false},
    };
    auto found = layers::CheckTable(table);
    const std::vector<std::string> expected = {
        "vorel/meshes: may use itself: vorel/meshes -> vorel/okvapp -> vorel/scene -> vorel/meshes",
        "vorel/okvapp: may use itself: vorel/okvapp -> vorel/scene -> vorel/meshes -> vorel/okvapp",
        "vorel/scene: may use itself: vorel/scene -> vorel/meshes -> vorel/okvapp -> vorel/scene",
        "astro: names Qtt, neither a module nor a kind of library",
        "rira: may use itself: rira -> tests -> rira",
        "tests: may use itself: tests -> rira -> tests",
    };
    EXPECT_EQ(found, expected) << Lines(found);
}

TEST(Layers, CheckerCatchesEachForbiddenLink) {
    // Targets as the configure step records them; each bad one breaks the table once.
    std::vector<layers::Target> targets = {
        {"platform_sys", "platform/sys", {}},
        {"platform_gdi", "platform/gdi", {"platform_sys", "Qt6::Gui"}},
        {"resources_images", "resources/images", {"Qt6::Core"}},
        {"vorel_okvapp", "vorel/okvapp", {"vorel_meshes", "platform_gdi"}},
        {"vorel_meshes", "vorel/meshes", {"vorel_okvapp"}},
        {"platform_dxbad", "platform/dx", {"resources_images"}},
        {"vorel_panels", "vorel/panels", {"libfoo"}},
        {"vorel_scene", "vorel/scene", {"vorel_okvapp", "Qt6::Widgets"}},
        {"rira_model", "rira", {"vorel_scene", "X11::X11", "OpenGL::GL"}},
        {"platform_sysbad", "platform/sys", {"platform_gdi", "Threads::Threads"}},
        {"stray", "elsewhere", {}},
        {"tests_any", "tests/win", {"vorel_okvapp", "Qt6::Widgets", "libfoo"}},
    };
    auto found = layers::CheckLinks(targets, Table());
    const std::vector<std::string> expected = {
        "resources_images (resources/images): resources may not link Qt6::Core (Qt)",
        "vorel_meshes (vorel/meshes): vorel/meshes may not link vorel_okvapp (vorel/okvapp)",
        "platform_dxbad (platform/dx): platform/dx may not link resources_images (resources)",
        "vorel_panels (vorel/panels): links libfoo, which the table does not know",
        "vorel_scene (vorel/scene): vorel/scene may not link Qt6::Widgets (Qt)",
        "rira_model (rira): rira may not link X11::X11 (X11)",
        "rira_model (rira): rira may not link OpenGL::GL (GL)",
        "platform_sysbad (platform/sys): platform/sys may not link platform_gdi (platform/gdi)",
        "stray (elsewhere): the folder is in no module of the table",
    };
    EXPECT_EQ(found, expected) << Lines(found);
}

TEST(Layers, CheckerCatchesAModuleListThatDisagrees) {
    testsupport::TempFolder top("layers");
    ASSERT_TRUE(top.ok());
    layers::BuildGraph graph;
    for (const auto& m : Table()) {
        if (!m.listed)
            continue;
        graph.modules.push_back(m.folder);
        AddBuiltFolder(top.path(), m.folder);
    }
    ASSERT_TRUE(layers::CheckModuleList(graph, top.path(), Table()).empty());

    auto swapped = graph;  // the meshes after the framework that uses them
    auto meshes = std::find(swapped.modules.begin(), swapped.modules.end(), "vorel/meshes");
    auto okvapp = std::find(swapped.modules.begin(), swapped.modules.end(), "vorel/okvapp");
    std::iter_swap(meshes, okvapp);
    auto found = layers::CheckModuleList(swapped, top.path(), Table());
    ASSERT_EQ(found.size(), 1u) << Lines(found);
    EXPECT_EQ(found[0], "vorel/okvapp: listed before vorel/meshes, which it may use");

    auto missing = graph;  // a module that is gone, and one the table does not have
    fs::remove(top / "astro" / "CMakeLists.txt");
    missing.modules.push_back("vorel/extra");
    found = layers::CheckModuleList(missing, top.path(), Table());
    EXPECT_EQ(found,
              (std::vector<std::string>{"astro: listed, but it has no CMakeLists.txt",
                                        "vorel/extra: in the module list but not in the table"}))
        << Lines(found);

    std::ofstream(top / "astro" / "CMakeLists.txt");
    auto dropped = graph;
    dropped.modules.erase(std::find(dropped.modules.begin(), dropped.modules.end(), "rira"));
    found = layers::CheckModuleList(dropped, top.path(), Table());
    EXPECT_EQ(found, (std::vector<std::string>{"rira: in the table but not in the module list"}));
}

TEST(Layers, CheckerCatchesATestFolderThatMirrorsNoModule) {
    testsupport::TempFolder top("layers");
    ASSERT_TRUE(top.ok());
    for (const char* folder :
         {"platform/sys", "platform/sys/store", "platform/dx/rm", "vorel/scene", "resources/images",
          "course", "tests/sys", "tests/sys/store", "tests/dx/rm", "tests/scene", "tests/images",
          "tests/course", "tests/layers", "tests/registry", "tests/store", "tests/vorel/scene"}) {
        AddBuiltFolder(top.path(), folder);
    }
    fs::create_directories(top / "tests/support");  // helpers, no tests of their own
    auto found = layers::CheckTestFolders(top.path(), kTestGroups, kWholeTreeTests);
    EXPECT_EQ(found, (std::vector<std::string>{
                         "tests/registry: tests no built folder of the same path",
                         "tests/store: tests no built folder of the same path",
                     }))
        << Lines(found);
}
