#pragma once
#include "platform/sys/types.h"

// The fixed English sentence for a DirectDraw, Direct3D or Retained-Mode result code,
// as the diagnostic trace prints it. Never null; unknown codes give
// "Unrecognized error value.".
const char* ErrorText(HRESULT code);
