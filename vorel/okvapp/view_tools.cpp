#include "vorel/okvapp/view_tools.h"

#include "vorel/okvapp/render_framework.h"

void CViewTools::MirrorLight(rm::Frame* frame, rm::Light* light) {
    if (framework != nullptr)
        framework->MirrorLight(frame, light);
}
