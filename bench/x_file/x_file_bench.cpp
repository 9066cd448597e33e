// The .x files the celestial-sphere model reads before its first frame (the sphere, the sky
// dome and its base, the earth, the season marker) and the solar-system model's planet,
// each read into a mesh builder and made a mesh: as the programs read them (the direct
// reader) and through the generic importer alone.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/dx/rm/x_file.h"

namespace {

const char* kFiles[] = {"planet_names/vorel.x", "planet_names/sky.x", "planet_names/skz.x",
                        "planet_names/sphere2.x", "planet_names/rira.x", "xbmp/planet.x"};

template <bool kGeneric>
void BM_ReadFiles(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* file : kFiles) {
            const std::string path = std::string(TESSARY_STAGE_DIR "/") + file;
            auto builder = rm::MeshBuilder::Create();
            const HRESULT hr = kGeneric ? rm::LoadXFileGeneric(*builder, path)
                                        : rm::LoadXFile(*builder, path);
            rm::MeshPtr mesh;
            if (FAILED(hr) || FAILED(builder->CreateMesh(&mesh))) {
                state.SkipWithError(("cannot read " + path).c_str());
                return;
            }
            benchmark::DoNotOptimize(mesh);
        }
    }
}
BENCHMARK(BM_ReadFiles<false>)->Name("BM_ReadFiles/direct")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFiles<true>)->Name("BM_ReadFiles/generic")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
