#pragma once
// The 3D driver behind every DirectDraw and Direct3D object of the process.
#include <functional>

namespace dx {

// Begins loading the driver and making its context on a thread of its own, so that a
// program makes its windows meanwhile; the first call that needs the driver waits for it.
// Calling it again, or after the driver is in use, does nothing.
void PrepareDriver();
// A program a renderer makes for its first frame: given before PrepareDriver, it is made
// and drawn once on that thread, so that the driver's code for it is built (the
// immediate-mode pass's program always is). The context is taken over as soon as it is
// needed, with what is not drawn by then left.
void PrepareProgram(const char* vertexSource, const char* fragmentSource);

// Work that the thread which first needs the driver has to do anyway before it draws
// (reading the files of its scene): given while the driver loads on its thread, it is done
// when the driver is first needed, before that waits for it, while the driver's thread
// goes on drawing ahead. Otherwise it is not done: whoever needs its result does the work.
void WhileDriverLoads(std::function<void()> work);

// Work that draws with the driver ahead of need (a scene drawn once so that the driver
// builds its code for each way the scene draws), done on a thread of its own while the
// calling thread goes on with what needs no driver (making windows). The driver is lent
// to that thread: the next use of it elsewhere, or FinishDrawingAhead, waits for the work
// to end. The work may only touch what the calling thread leaves alone meanwhile. Without
// a driver nothing is done; without a thread to spare, the work is left.
void DrawAhead(std::function<void()> work);
// Waits for the work given to DrawAhead, if it is still under way.
void FinishDrawingAhead();

}  // namespace dx
