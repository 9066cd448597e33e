#pragma once
// What the programs hand the platform layer at start (their dialog templates and images),
// for the tests that build the programs' panels and scenes. Link resources_dialogs and
// resources_images.
#include "platform/dx/rm/texture.h"
#include "platform/win/dialog_template.h"
#include "resources/dialogs/dialogs.h"
#include "resources/images/image_resources.h"

namespace testsupport {

inline void RegisterProgramResources() {
    win::RegisterDialogTemplates(&resources::FindDialogTemplate);
    rm::Texture::RegisterImageResources(&resources::FindImageResource);
}

}  // namespace testsupport
