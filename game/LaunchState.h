#pragma once
// What a run of the game keeps in the process beside its scene and the engine: whether the
// home screen was entered yet, the tag the difficulty screen shows, practice forced on, the
// first-start language, the result screens' ad stand-in, the missing level counts already
// logged, the debug log. A new process starts with all of it fresh; whatever launches the
// game more than once in one process (App::GameHarness: the tour, tests, benchmarks) calls
// ResetLaunchState before each launch, so that every launch is what a launch of the game is.
namespace Brindle {

void ResetLaunchState();

}  // namespace Brindle
