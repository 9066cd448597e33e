#pragma once
// The display the windows go to (X11, the DISPLAY variable).
namespace win {

// True when the programs' display can be opened (or another toolkit platform was chosen).
bool DisplayReachable();
// Says on the standard error, in one line in Chinese and English, that it cannot.
void ReportNoDisplay();

}  // namespace win
