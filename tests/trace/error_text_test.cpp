#include "vorel/trace/error_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dx/results.h"

namespace {
constexpr const char* kUnknown = "Unrecognized error value.";
}

TEST(ErrorText, EachGroupOfCodes) {
    struct Row {
        HRESULT code;
        const char* text;
    };
    const Row rows[] = {
        // outside the DirectDraw facility
        {DD_OK, "No error."},
        {E_NOTIMPL, "Action not supported."},
        {DDERR_UNSUPPORTED, "Action not supported."},
        {E_FAIL, "Generic failure."},
        {DDERR_INVALIDPARAMS,
         "One or more of the parameters passed to the function are incorrect."},
        // DirectDraw: first, middle and last rows, and neighbours of gaps
        {DDERR_ALREADYINITIALIZED, "This object is already initialized."},
        {DDERR_SURFACELOST,
         "Access to this surface is being refused because the surface memory is gone. The "
         "DirectDrawSurface object representing this surface should have Restore called on it."},
        {DDERR_NOCOLORKEY, "Surface doesn't currently have a color key"},
        {DDERR_NOTLOCKED,
         "Surface was not locked.  An attempt to unlock a surface that was not locked at all, or "
         "by this process, has been attempted."},
        {DDERR_DEVICEDOESNTOWNSURFACE,
         "Surfaces created by one direct draw device cannot be used directly by another direct "
         "draw device."},
        {MakeResult(0x887600D4),
         "Create function called without DirectDraw object method SetCooperativeLevel being "
         "called."},
        // Direct3D: named texts and the five special ones
        {D3DERR_BADMAJORVERSION, "D3DERR_BADMAJORVERSION"},
        {D3DERR_NOCURRENTVIEWPORT, "D3DERR_NOCURRENTVIEWPORT"},
        {D3DERR_INVALID_DEVICE, "Device is invalid."},
        {D3DERR_DEVICEAGGREGATED,
         "SetRenderTarget attempted on a device that was QI'd off the render target."},
        {D3DERR_TEXTURE_LOCKED, "D3DERR_TEXTURELOCKED"},
        {D3DERR_VIEWPORTHASNODEVICE, "Add the viewport to a device before setting data to it."},
        // Retained Mode
        {D3DRMERR_BADOBJECT, "D3DRMERR_BADOBJECT"},
        {D3DRMERR_FILENOTFOUND, "The file was not found."},
        {D3DRMERR_BADFILE, "D3DRMERR_BADFILE"},
        {D3DRMERR_BADPMDATA, "D3DRMERR_BADPMDATA"},
        // not listed
        {D3DERR_INITFAILED, kUnknown},
        {DDERR_OVERLAPPINGRECTS, kUnknown},
        {S_FALSE, kUnknown},
        {MakeResult(0x00000002), kUnknown},
        {MakeResult(0x88760001), kUnknown},
        {MakeResult(0x88760326), kUnknown},  // one past the last Retained-Mode code
        {MakeResult(0x80000000), kUnknown},
        {MakeResult(0xFFFFFFFF), kUnknown},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(ErrorText(r.code), r.text) << std::hex << "code 0x" << r.code;
    }
}

TEST(ErrorText, BothOutOfMemoryCodesShareOneText) {
    EXPECT_STREQ(ErrorText(E_OUTOFMEMORY), ErrorText(DDERR_OUTOFVIDEOMEMORY));
    EXPECT_STREQ(ErrorText(DDERR_OUTOFMEMORY),
                 "DirectDraw does not have enough memory to perform the operation.");
}

TEST(ErrorText, OnlyTheLockTextCarriesLineBreaks) {
    std::string lock = ErrorText(DDERR_CANTLOCKSURFACE);
    EXPECT_EQ(lock.find("surface.\r\nThis is most likely"), lock.find("surface.\r\n"));
    size_t breaks = 0;
    for (size_t at = lock.find("\r\n"); at != std::string::npos; at = lock.find("\r\n", at + 2))
        ++breaks;
    EXPECT_EQ(breaks, 2u);
    // Every other code of the facility is a single line.
    for (std::uint32_t n = 0; n < 1024; ++n) {
        HRESULT code = MakeResult(0x88760000u + n);
        if (code == DDERR_CANTLOCKSURFACE)
            continue;
        EXPECT_EQ(std::string(ErrorText(code)).find_first_of("\r\n"), std::string::npos) << n;
    }
}

TEST(ErrorText, DirectDrawFacilityHasItsHundredAndOneTexts) {
    int known = 0;
    for (std::uint32_t n = 0; n < 700; ++n)
        if (std::string(ErrorText(MakeResult(0x88760000u + n))) != kUnknown)
            ++known;
    EXPECT_EQ(known, 101);
}
