// Who may use whom. Arrows point down only: the platform layer stands on the libraries,
// the data and the features on the platform, the programs on the features. Nothing above
// platform/ names a toolkit, GL, X11 or POSIX header; resources/ is data and names only the
// platform's types.
#include "tests/layers/layer_check.h"

namespace layers {

namespace {

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

const std::vector<Module>& Table() {
    const std::vector<std::string> platform = {
        "platform/sys", "platform/sys/store", "platform/gdi",  "platform/win/foreign",
        "platform/win", "platform/dx",        "platform/dx/rm"};
    const std::vector<std::string> base = Join({platform, {"astro", "resources"}});
    static const std::vector<Module> table = {
        {"platform/sys", {"POSIX", "iconv"}},
        {"platform/sys/store", {"platform/sys", "POSIX", "SQLite", "inih"}},
        {"platform/gdi", {"platform/sys", "Qt"}},
        {"platform/win/foreign", {"platform/sys", "X11"}},
        {"platform/win", {"platform/sys", "platform/gdi", "platform/win/foreign", "Qt", "X11"}},
        {"platform/dx", {"platform/sys", "platform/gdi", "platform/win", "Qt", "GL"}},
        {"platform/dx/rm",
         {"platform/sys", "platform/gdi", "platform/win", "platform/dx", "Qt", "Assimp"}},
        {"resources", {"platform/sys", "platform/win", "platform/dx"}},
        {"astro", {}},
        {"helpcmd", {"platform/sys"}},
        // The help viewer is a plain toolkit program outside the models.
        {"pagora", {"Qt", "platform/sys", "platform/win/foreign"}},
        {"vorel/trace", {"platform/sys", "platform/dx"}},
        {"vorel/meshes", Join({platform, {"vorel/trace"}})},
        {"vorel/okvapp", Join({base, {"vorel/trace", "vorel/meshes"}})},
        {"vorel/scene", Join({base, {"vorel/trace", "vorel/meshes", "vorel/okvapp"}})},
        {"vorel/panels",
         Join({base, {"helpcmd", "vorel/trace", "vorel/meshes", "vorel/okvapp", "vorel/scene"}})},
        {"vorel/planisphere", Join({base,
                                    {"helpcmd", "vorel/trace", "vorel/meshes", "vorel/okvapp",
                                     "vorel/scene", "vorel/panels"}})},
        {"vorel/shell", Join({base,
                              {"helpcmd", "vorel/trace", "vorel/meshes", "vorel/okvapp",
                               "vorel/scene", "vorel/panels", "vorel/planisphere"}})},
        {"rira", Join({base,
                       {"helpcmd", "vorel/trace", "vorel/meshes", "vorel/okvapp", "vorel/scene",
                        "vorel/panels", "vorel/planisphere"}})},
        {"okvrun", Join({platform, {"resources", "helpcmd"}})},
        {"tools", {"Qt", "Assimp"}},  // generators of the committed data
        {"course", {}},
        {"data", {}},
        {"fuzz", {"platform/sys", "platform/sys/store", "inih", "SQLite"}},
        {"tests", {"*"}, false},
        {"bench", {"*"}, false},
    };
    return table;
}

}  // namespace layers
