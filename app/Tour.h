#pragma once
// --tour DIR: a picture of every screen and popup of the game, each in the state that shows
// it best, written as DIR/<ViewType>[-<variant>].png. It plays on throw-away data
// directories of its own, so the player's records are never touched, and it runs headless on
// the virtual clock, the same picture for the same build.
#include <string>

namespace App {

struct TourOptions {
    std::string dir;
};

// Prints one line per picture (and why one could not be taken), and one per text of a
// picture that cannot be read well (too small, spilling, overlapping, without contrast); 0
// when every picture was written, 1 otherwise.
int RunTour(const TourOptions& options);

}  // namespace App
