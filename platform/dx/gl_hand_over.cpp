// When the draws collected so far go to the driver's rasterisers before the frame is done.
//
// llvmpipe bins a frame's triangles on the thread that draws and rasterises them on
// threads of its own only once the batch is flushed, so its rasterisers wait while a
// long pass is being set up. Handed over between passes, the first pass is rasterised
// while the next one is set up. That needs a rasteriser thread and a processor for it
// besides the drawing thread's; without (LP_NUM_THREADS=0 rasterises on the drawing
// thread, one processor runs one of them at a time) the flush would only cost.
#include <cstdlib>

#include "platform/dx/gl_context_gl.h"
#include "platform/sys/processors.h"

namespace dx::gl {

bool HandsOverEarly(const std::string& renderer, const char* lpNumThreads, int processors) {
    if (!IsSoftwareRendererName(renderer))
        return true;  // a GPU starts on what it is given
    if (renderer.find("llvmpipe") == std::string::npos)
        return false;  // one thread does it all
    // llvmpipe starts LP_NUM_THREADS threads when it begins with a number, else one for
    // each processor on line.
    long threads = processors;
    if (lpNumThreads != nullptr) {
        char* end = nullptr;
        const long n = std::strtol(lpNumThreads, &end, 0);
        if (end != lpNumThreads && n >= 0)
            threads = n;
    }
    return threads >= 1 && processors >= 2;
}

void HandOverEarly() {
    // Called while drawing: the context is current and its renderer known.
    static const bool worth = HandsOverEarly(Renderer(), std::getenv("LP_NUM_THREADS"),
                                             sys::ProcessorsThisProcessMayUse());
    if (worth)
        glFlush();
}

}  // namespace dx::gl
