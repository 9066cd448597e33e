#include "vorel/planisphere/steering.h"

#include "platform/win/constants.h"

SteerResult Steer(Steering& s, UINT key, DWORD now) {
    // A held key keeps its top speed once it has reached it.
    if (key == s.lastKey && now - s.lastKeyTime <= kKeyRepeatMs)
        s.keyStep = s.keyStep < kMaxKeyStep ? s.keyStep + 1 : kMaxKeyStep;
    else
        s.keyStep = 1;
    s.lastKey = key;
    s.lastKeyTime = now;

    SteerResult result;
    const int step = s.keyStep;
    switch (key) {
        case VK_SHIFT:
            result.action = SteerAction::SwitchMode;
            break;
        case VK_SPACE:
            result.action = SteerAction::FocusView;
            break;
        case VK_PRIOR:
            s.fieldOfView += step;
            if (s.fieldOfView > s.elevation + 4) {
                s.fieldOfView = s.elevation + 4;
                result.beep = true;
            }
            if (s.fieldOfView > 75) {
                s.fieldOfView = 75;
                result.beep = true;
            }
            break;
        case VK_NEXT:
            s.fieldOfView -= step;
            if (s.fieldOfView < 3) {
                s.fieldOfView = 3;
                result.beep = true;
            }
            break;
        case VK_LEFT:
            s.azimuth -= step;
            if (s.azimuth < 0)
                s.azimuth += 360;
            break;
        case VK_RIGHT:
            s.azimuth += step;
            if (s.azimuth > 359)
                s.azimuth -= 360;
            break;
        case VK_UP:
            s.elevation += step;
            if (s.elevation > 90) {
                s.elevation = 90;
                result.beep = true;
            }
            break;
        case VK_DOWN:
            s.elevation -= step;
            if (s.elevation < s.fieldOfView - 4) {
                s.elevation = s.fieldOfView - 4;
                result.beep = true;
            }
            break;
        default:
            break;
    }
    return result;
}
