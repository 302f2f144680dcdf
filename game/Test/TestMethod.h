#pragma once
// What the debug overlay's tool panels do to the running game: gems, progress and a hint,
// each through the same managers that play uses, so the change is announced and saved.
#include <chrono>
#include <cstdint>
#include <string>

namespace Brindle::Test {

class TestMethod {
public:
    // Balance + offset (kept within the balance's bounds), saved at the end of the frame.
    static void UpdateCoin(std::int64_t offset);
    // Passes the standard levels below `level` as if played, then makes `level` the current
    // one. Levels already passed stay as they are; a level beyond the last is taken as the last.
    static void UnlockLevel(std::int32_t level);
    // The game screen answers it like the hint item, without spending one.
    static void Hint();

    // Times a stretch of code: the watch starts now; stopping it writes the milliseconds
    // since then to the in-game log through `format` ("{0}" for the figure, two decimals)
    // and gives them back.
    using Stopwatch = std::chrono::steady_clock::time_point;
    static Stopwatch StartStopwatch();
    static double StopStopwatch(Stopwatch watch, const std::string& format);
};

}  // namespace Brindle::Test
