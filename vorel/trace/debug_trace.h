#pragma once
#include "platform/sys/types.h"

// The diagnostic trace of DirectX failures: formats the message printf-style and writes
// it to standard error, and also appends it to the file named by TESSARY_TRACE_LOG when
// that is set. Never fails, never shows anything to the user.
void DebugTrace(HWND window, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
