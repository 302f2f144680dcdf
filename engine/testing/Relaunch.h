#pragma once
// The engine as the next launch of the game on the same machine finds it: work on the workers
// and the network finished or aborted and its completions run, no objects, routines or tweens,
// the virtual clock at zero, no input or pointer state, no quit or pause, no consent answer,
// the ad provider the "ads" setting names, no audio device and no cached clips, fonts, pictures
// or atlases, nothing warned about yet, the preference store closed (reopened from its file on
// next use), the analytics written out. What was set around the game stays: directories,
// settings, locale, wall clock, registered templates, the random source. Whatever runs the
// game more than once in one process (tests, the screen tour) relaunches with this.
namespace Engine {

void RestartEngine();

}  // namespace Engine
