#pragma once
// The one way a test returns the engine to a clean state. Every fixture calls ResetEngine in
// SetUp and TearDown, so nothing a test left behind (a cached font or picture, a setting, a
// request in flight, a template, the wall clock) reaches the next one, whether the tests run
// one per process or all in one.
//
// The data directory is left alone: unset, it would be the player's own. Fixtures that write
// give every test a directory of its own (GameSandbox, TempDataDir).

namespace TestSupport {

// The engine as the next launch of the game on the same machine finds it: work on the workers
// and the network finished or aborted and its completions run, no objects, routines or tweens,
// the virtual clock at zero, no input or pointer state, no quit or pause, no consent answer,
// the ad provider the "ads" setting names, no audio device and no cached clips, fonts, pictures
// or atlases, nothing warned about yet, the preference store closed (reopened from its file on
// next use), the analytics written out. What the test set around the game stays: directories,
// settings, locale, wall clock, registered templates, the random source. Whole-game fixtures
// relaunch with this.
void RestartEngine();

// RestartEngine, and the surroundings as a fresh test program has them: the desktop analytics
// service, no templates, no settings, the real locale, no open-address hook or message listeners, the system clock,
// the random source at its initial seed, the default resource directory, network time-outs on
// real time.
void ResetEngine();

// Network time-outs counted on the virtual clock's real time, as the frames advance it, so a
// fixture that lets a server stay silent sees the time-out after so many frames, not after
// seconds of waiting. Until the next ResetEngine.
void NetworkTimeOnTheVirtualClock();

}  // namespace TestSupport
