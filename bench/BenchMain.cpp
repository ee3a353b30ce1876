#include <benchmark/benchmark.h>

#include <cstring>

#if NF_BENCH_SCENE_WALK
#include "SceneWalk.h"
#endif

int main(int argc, char** argv) {
#if NF_BENCH_SCENE_WALK
    // Frame times over scene changes are one run, not a repeated measurement.
    if (argc > 1 && std::strcmp(argv[1], "--scene-walk") == 0)
        return Tovarin::Nestfall::Bench::RunSceneWalk();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
