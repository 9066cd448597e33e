// When the draws collected so far go to the driver's rasterisers before the frame is done.
//
// llvmpipe bins a frame's triangles on the thread that draws and rasterises them on
// threads of its own only once the batch is flushed, so its rasterisers wait while a
// long pass is being set up. Handed over between passes, the first pass is rasterised
// while the next one is set up. That needs a rasteriser thread and a processor for it
// besides the drawing thread's; without (LP_NUM_THREADS=0 rasterises on the drawing
// thread, one processor runs one of them at a time) the flush would only cost.
#include <cstdlib>
#include <utility>

#include "platform/dx/gl_context_gl.h"
#include "platform/sys/processors.h"

namespace dx::gl {

bool HandsOverEarly(const std::string& renderer, const char* lpNumThreads, int processors) {
    if (!IsSoftwareRendererName(renderer))
        return true;  // a GPU starts on what it is given
    if (renderer.find("llvmpipe") == std::string::npos)
        return false;  // one thread does it all
    // llvmpipe starts LP_NUM_THREADS threads when it begins with a number, else one for
    // each processor on line. It keeps the number as an unsigned int, so a negative one
    // or one past its range comes to what is left of it there (-1 is the most it starts,
    // 4294967296 none).
    unsigned threads = static_cast<unsigned>(processors);
    if (lpNumThreads != nullptr) {
        char* end = nullptr;
        const long n = std::strtol(lpNumThreads, &end, 0);
        if (end != lpNumThreads)
            threads = static_cast<unsigned>(static_cast<unsigned long>(n));
    }
    return threads >= 1 && processors >= 2;
}

namespace {
bool g_leftOver = false;  // only the drawing thread draws
}  // namespace

bool HandOverEarly() {
    // Called while drawing: the context is current and its renderer known.
    static const bool worth = HandsOverEarly(Renderer(), std::getenv("LP_NUM_THREADS"),
                                             sys::ProcessorsThisProcessMayUse());
    g_leftOver = false;
    if (worth)
        glFlush();
    return worth;
}

void LeaveHandOver() {
    g_leftOver = true;
}

bool HandOverLeftOver() {
    if (!std::exchange(g_leftOver, false))
        return false;
    glFlush();
    return true;
}

}  // namespace dx::gl
