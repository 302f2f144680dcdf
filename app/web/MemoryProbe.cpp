// For the browser figures: the bytes the game's allocator holds in use inside the wasm memory
// (the memory itself only ever grows, so its size alone hides what was given back).
#include <emscripten.h>
#include <malloc.h>

extern "C" EMSCRIPTEN_KEEPALIVE double brindle_web_heap_in_use() {
    const struct mallinfo info = mallinfo();
    return static_cast<double>(info.uordblks);
}
