#pragma once
// The scene walk of nestfall_bench --scene-walk (see SceneWalk.cpp).

namespace Tovarin::Nestfall::Bench {

/// Walks the scenes and prints their frame times; the program's exit code.
int RunSceneWalk();

}  // namespace Tovarin::Nestfall::Bench
