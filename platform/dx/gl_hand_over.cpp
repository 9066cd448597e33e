// When the draws collected so far go to the driver's rasterisers before the frame is done.
//
// llvmpipe bins a frame's triangles on the thread that draws and rasterises them on
// threads of its own only once the batch is flushed, so its rasterisers wait while a
// long pass is being set up. Handed over between passes, the first pass is rasterised
// while the next one is set up. That pays when many rasterisers wait idle; with a few
// they are busy all through the frame anyway, waking them once more costs the drawing
// thread, and a second batch ends in one more barrier of theirs: there it is left.
#include <cstdlib>

#include "platform/dx/gl_context_gl.h"
#include "platform/sys/processors.h"

namespace dx::gl {
namespace {

// Fifteen rasterisers finished the celestial sphere's frame a tenth sooner when handed
// the first passes early; two, busy all through the frame, did not (an earlier try lost
// time with them). Where between the two it begins to pay was not measured.
constexpr int kRasterisersWorthHandingOver = 4;

}  // namespace

bool HandsOverEarly(const std::string& renderer, const char* lpNumThreads, int processors) {
    if (!IsSoftwareRendererName(renderer))
        return true;  // a GPU starts on what it is given
    if (renderer.find("llvmpipe") == std::string::npos)
        return false;  // one thread does it all
    // llvmpipe starts LP_NUM_THREADS threads when it begins with a number, else one for
    // each processor on line; no more of them run at once than this process has
    // processors.
    int threads = processors;
    if (lpNumThreads != nullptr) {
        char* end = nullptr;
        const long n = std::strtol(lpNumThreads, &end, 0);
        if (end != lpNumThreads && n >= 0)
            threads = n < processors ? static_cast<int>(n) : processors;
    }
    return threads >= kRasterisersWorthHandingOver;
}

void HandOverEarly() {
    // Called while drawing: the context is current and its renderer known.
    static const bool worth = HandsOverEarly(Renderer(), std::getenv("LP_NUM_THREADS"),
                                             sys::ProcessorsThisProcessMayUse());
    if (worth)
        glFlush();
}

}  // namespace dx::gl
