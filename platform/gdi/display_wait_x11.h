#pragma once

namespace gdi {

// A display server that is busy (a loaded machine, many programs starting at once) may
// refuse a connection for a moment, and the toolkit gives up on the first refusal and ends
// the program. This waits up to a few seconds for the server named by DISPLAY to take a
// connection; it returns at once when DISPLAY is not set.
void WaitForDisplay();

}  // namespace gdi
