#include "vorel/planisphere/dialog_place.h"

#include "platform/win/system.h"

void PlaceAtFootOfColumn(win::Dialog& dialog) {
    if (!dialog.IsWindow())
        return;
    RECT r;
    dialog.GetWindowRect(&r);
    const int top = win::GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top);
    dialog.SetWindowPos(nullptr, 0, top > 0 ? top : 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
