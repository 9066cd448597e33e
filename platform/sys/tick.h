#pragma once
// Millisecond tick and sleep, as the programs' timing code expects them.
#include "platform/sys/types.h"

// Milliseconds since an arbitrary start; 32 bits, so it wraps after about 49.7 days.
// Compare ticks by unsigned difference (now - then), never by <.
DWORD GetTickCount();

// Suspends the calling thread for at least ms milliseconds.
void Sleep(DWORD ms);
