#pragma once
// The 3D driver behind every DirectDraw and Direct3D object of the process.
namespace dx {

// Begins loading the driver and making its context on a thread of its own, so that a
// program makes its windows meanwhile; the first call that needs the driver waits for it.
// Calling it again, or after the driver is in use, does nothing.
void PrepareDriver();

}  // namespace dx
