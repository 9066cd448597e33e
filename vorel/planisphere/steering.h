#pragma once
// The observer's viewing direction and field of view, steered by keys: a key held down
// steps faster and faster, and the view never sinks more than 4° below the horizon.
#include "platform/sys/types.h"

struct Steering {
    int azimuth = 0;       // degrees, 0 north, 90 east
    int elevation = 45;    // degrees above the horizon
    int fieldOfView = 45;  // half-angle, degrees
    int keyStep = 1;       // 1 to 5
    UINT lastKey = 0;
    DWORD lastKeyTime = 0;
};

enum class SteerAction {
    UpdateView,  // the direction or the field may have changed: redraw
    SwitchMode,  // Shift: the other of the two modes
    FocusView,   // Space: the keyboard goes to the 3D view
};

struct SteerResult {
    SteerAction action = SteerAction::UpdateView;
    bool beep = false;  // a limit stopped the step
};

// Repeats of one key closer than this speed the step up.
inline constexpr DWORD kKeyRepeatMs = 350;
inline constexpr int kMaxKeyStep = 5;

// One key press at the tick count `now`.
SteerResult Steer(Steering& s, UINT key, DWORD now);
