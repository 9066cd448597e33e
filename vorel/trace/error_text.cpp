#include "vorel/trace/error_text.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/dx/results.h"

namespace {

struct ErrorRow {
    HRESULT code;
    const char* text;
};

// Sorted by code at compile time below, so a lookup is one binary search.
constexpr ErrorRow kUnsorted[] = {
    {DD_OK, "No error."},
    {E_NOTIMPL, "Action not supported."},
    {E_FAIL, "Generic failure."},
    {CO_E_NOTINITIALIZED,
     "An attempt was made to invoke an interface member of a DirectDraw object created by "
     "CoCreateInstance() before it was initialized."},
    {E_OUTOFMEMORY, "DirectDraw does not have enough memory to perform the operation."},
    {E_INVALIDARG, "One or more of the parameters passed to the function are incorrect."},
    {DDERR_ALREADYINITIALIZED, "This object is already initialized."},
    {DDERR_CANNOTATTACHSURFACE, "This surface can not be attached to the requested surface."},
    {DDERR_CANNOTDETACHSURFACE, "This surface can not be detached from the requested surface."},
    {DDERR_CURRENTLYNOTAVAIL, "Support is currently not available."},
    {DDERR_EXCEPTION, "An exception was encountered while performing the requested operation."},
    {DDERR_HEIGHTALIGN, "Height of rectangle provided is not a multiple of reqd alignment."},
    {DDERR_INCOMPATIBLEPRIMARY,
     "Unable to match primary surface creation request with existing primary surface."},
    {DDERR_INVALIDCAPS, "One or more of the caps bits passed to the callback are incorrect."},
    {DDERR_INVALIDCLIPLIST, "DirectDraw does not support the provided cliplist."},
    {DDERR_INVALIDMODE, "DirectDraw does not support the requested mode."},
    {DDERR_INVALIDOBJECT, "DirectDraw received a pointer that was an invalid DIRECTDRAW object."},
    {DDERR_INVALIDPIXELFORMAT, "The pixel format was invalid as specified."},
    {DDERR_INVALIDRECT, "Rectangle provided was invalid."},
    {DDERR_LOCKEDSURFACES,
     "Operation could not be carried out because one or more surfaces are locked."},
    {DDERR_NO3D, "There is no 3D present."},
    {DDERR_NOALPHAHW,
     "Operation could not be carried out because there is no alpha accleration hardware present or "
     "available."},
    {DDERR_NOCLIPLIST, "No cliplist available."},
    {DDERR_NOCOLORCONVHW,
     "Operation could not be carried out because there is no color conversion hardware present or "
     "available."},
    {DDERR_NOCOOPERATIVELEVELSET,
     "Create function called without DirectDraw object method SetCooperativeLevel being called."},
    {DDERR_NOCOLORKEY, "Surface doesn't currently have a color key"},
    {DDERR_NOCOLORKEYHW,
     "Operation could not be carried out because there is no hardware support of the destination "
     "color key."},
    {DDERR_NODIRECTDRAWSUPPORT, "No DirectDraw support possible with current display driver"},
    {DDERR_NOEXCLUSIVEMODE,
     "Operation requires the application to have exclusive mode but the application does not have "
     "exclusive mode."},
    {DDERR_NOFLIPHW, "Flipping visible surfaces is not supported."},
    {DDERR_NOGDI, "There is no GDI present."},
    {DDERR_NOMIRRORHW,
     "Operation could not be carried out because there is no hardware present or available."},
    {DDERR_NOTFOUND, "Requested item was not found."},
    {DDERR_NOOVERLAYHW,
     "Operation could not be carried out because there is no overlay hardware present or "
     "available."},
    {DDERR_NORASTEROPHW,
     "Operation could not be carried out because there is no appropriate raster op hardware "
     "present or available."},
    {DDERR_NOROTATIONHW,
     "Operation could not be carried out because there is no rotation hardware present or "
     "available."},
    {DDERR_NOSTRETCHHW,
     "Operation could not be carried out because there is no hardware support for stretching."},
    {DDERR_NOT4BITCOLOR,
     "DirectDrawSurface is not in 4 bit color palette and the requested operation requires 4 bit "
     "color palette."},
    {DDERR_NOT4BITCOLORINDEX,
     "DirectDrawSurface is not in 4 bit color index palette and the requested operation requires 4 "
     "bit color index palette."},
    {DDERR_NOT8BITCOLOR,
     "DirectDrawSurface is not in 8 bit color mode and the requested operation requires 8 bit "
     "color."},
    {DDERR_NOTEXTUREHW,
     "Operation could not be carried out because there is no texture mapping hardware present or "
     "available."},
    {DDERR_NOVSYNCHW,
     "Operation could not be carried out because there is no hardware support for vertical blank "
     "synchronized operations."},
    {DDERR_NOZBUFFERHW,
     "Operation could not be carried out because there is no hardware support for zbuffer "
     "blitting."},
    {DDERR_NOZOVERLAYHW,
     "Overlay surfaces could not be z layered based on their BltOrder because the hardware does "
     "not support z layering of overlays."},
    {DDERR_OUTOFCAPS,
     "The hardware needed for the requested operation has already been allocated."},
    {DDERR_OUTOFVIDEOMEMORY, "DirectDraw does not have enough memory to perform the operation."},
    {DDERR_OVERLAYCANTCLIP, "The hardware does not support clipped overlays."},
    {DDERR_OVERLAYCOLORKEYONLYONEACTIVE,
     "Can only have ony color key active at one time for overlays."},
    {DDERR_PALETTEBUSY,
     "Access to this palette is being refused because the palette is already locked by another "
     "thread."},
    {DDERR_COLORKEYNOTSET, "No src color key specified for this operation."},
    {DDERR_SURFACEALREADYATTACHED,
     "This surface is already attached to the surface it is being attached to."},
    {DDERR_SURFACEALREADYDEPENDENT,
     "This surface is already a dependency of the surface it is being made a dependency of."},
    {DDERR_SURFACEBUSY,
     "Access to this surface is being refused because the surface is already locked by another "
     "thread."},
    {DDERR_CANTLOCKSURFACE,
     "Access to this surface is being refused because no driver exists which can supply a pointer "
     "to the surface.\r\nThis is most likely to happen when attempting to lock the primary surface "
     "when no DCI provider is present.\r\nWill also happen on attempts to lock an optimized "
     "surface."},
    {DDERR_SURFACEISOBSCURED, "Access to surface refused because the surface is obscured."},
    {DDERR_SURFACELOST,
     "Access to this surface is being refused because the surface memory is gone. The "
     "DirectDrawSurface object representing this surface should have Restore called on it."},
    {DDERR_SURFACENOTATTACHED, "The requested surface is not attached."},
    {DDERR_TOOBIGHEIGHT, "Height requested by DirectDraw is too large."},
    {DDERR_TOOBIGSIZE,
     "Size requested by DirectDraw is too large, but the individual height and width are OK."},
    {DDERR_TOOBIGWIDTH, "Width requested by DirectDraw is too large."},
    {DDERR_UNSUPPORTEDFORMAT, "FOURCC format requested is unsupported by DirectDraw."},
    {DDERR_UNSUPPORTEDMASK, "Bitmask in the pixel format requested is unsupported by DirectDraw."},
    {DDERR_VERTICALBLANKINPROGRESS, "Vertical blank is in progress."},
    {DDERR_WASSTILLDRAWING,
     "Informs DirectDraw that the previous Blt which is transfering information to or from this "
     "Surface is incomplete."},
    {DDERR_XALIGN, "Rectangle provided was not horizontally aligned on required boundary."},
    {DDERR_INVALIDDIRECTDRAWGUID,
     "The GUID passed to DirectDrawCreate is not a valid DirectDraw driver identifier."},
    {DDERR_DIRECTDRAWALREADYCREATED,
     "A DirectDraw object representing this driver has already been created for this process."},
    {DDERR_NODIRECTDRAWHW,
     "A hardware-only DirectDraw object creation was attempted but the driver did not support any "
     "hardware."},
    {DDERR_PRIMARYSURFACEALREADYEXISTS, "This process already has created a primary surface."},
    {DDERR_NOEMULATION, "Software emulation not available."},
    {DDERR_REGIONTOOSMALL, "Region passed to Clipper::GetClipList is too small."},
    {DDERR_CLIPPERISUSINGHWND,
     "An attempt was made to set a cliplist for a clipper object that is already monitoring an "
     "hwnd."},
    {DDERR_NOCLIPPERATTACHED, "No clipper object attached to surface object."},
    {DDERR_NOHWND,
     "Clipper notification requires an HWND or no HWND has previously been set as the "
     "CooperativeLevel HWND."},
    {DDERR_HWNDSUBCLASSED,
     "HWND used by DirectDraw CooperativeLevel has been subclassed, this prevents DirectDraw from "
     "restoring state."},
    {DDERR_HWNDALREADYSET,
     "The CooperativeLevel HWND has already been set. It can not be reset while the process has "
     "surfaces or palettes created."},
    {DDERR_NOPALETTEATTACHED, "No palette object attached to this surface."},
    {DDERR_NOPALETTEHW, "No hardware support for 16 or 256 color palettes."},
    {DDERR_BLTFASTCANTCLIP,
     "Return if a clipper object is attached to the source surface passed into a BltFast call."},
    {DDERR_NOBLTHW, "No blitter hardware present."},
    {DDERR_NODDROPSHW, "No DirectDraw ROP hardware."},
    {DDERR_OVERLAYNOTVISIBLE, "Returned when GetOverlayPosition is called on a hidden overlay."},
    {DDERR_NOOVERLAYDEST,
     "Returned when GetOverlayPosition is called on an overlay that UpdateOverlay has never been "
     "called on to establish a destination."},
    {DDERR_INVALIDPOSITION,
     "Returned when the position of the overlay on the destination is no longer legal for that "
     "destination."},
    {DDERR_NOTAOVERLAYSURFACE,
     "Returned when an overlay member is called for a non-overlay surface."},
    {DDERR_EXCLUSIVEMODEALREADYSET,
     "An attempt was made to set the cooperative level when it was already set to exclusive."},
    {DDERR_NOTFLIPPABLE, "An attempt has been made to flip a surface that is not flippable."},
    {DDERR_CANTDUPLICATE,
     "Can't duplicate primary & 3D surfaces, or surfaces that are implicitly created."},
    {DDERR_NOTLOCKED,
     "Surface was not locked.  An attempt to unlock a surface that was not locked at all, or by "
     "this process, has been attempted."},
    {DDERR_CANTCREATEDC, "Windows can not create any more DCs."},
    {DDERR_NODC, "No DC was ever created for this surface."},
    {DDERR_WRONGMODE,
     "This surface can not be restored because it was created in a different mode."},
    {DDERR_IMPLICITLYCREATED,
     "This surface can not be restored because it is an implicitly created surface."},
    {DDERR_NOTPALETTIZED, "The surface being used is not a palette-based surface."},
    {DDERR_UNSUPPORTEDMODE, "The display is currently in an unsupported mode."},
    {DDERR_NOMIPMAPHW,
     "Operation could not be carried out because there is no mip-map texture mapping hardware "
     "present or available."},
    {DDERR_INVALIDSURFACETYPE,
     "The requested action could not be performed because the surface was of the wrong type."},
    {DDERR_NOOPTIMIZEHW,
     "Device does not support optimized surfaces, therefore no video memory optimized surfaces."},
    {DDERR_NOTLOADED,
     "Surface is an optimized surface, but has not yet been allocated any memory."},
    {DDERR_DCALREADYCREATED,
     "A DC has already been returned for this surface. Only one DC can be retrieved per surface."},
    {DDERR_NONONLOCALVIDMEM,
     "An attempt was made to allocate non-local video memory from a device that does not support "
     "non-local video memory."},
    {DDERR_CANTPAGELOCK, "The attempt to page lock a surface failed."},
    {DDERR_CANTPAGEUNLOCK, "The attempt to page unlock a surface failed."},
    {DDERR_NOTPAGELOCKED,
     "An attempt was made to page unlock a surface with no outstanding page locks."},
    {DDERR_MOREDATA, "There is more data available than the specified buffer size could hold."},
    {DDERR_VIDEONOTACTIVE, "The video port is not active."},
    {DDERR_DEVICEDOESNTOWNSURFACE,
     "Surfaces created by one direct draw device cannot be used directly by another direct draw "
     "device."},
    {D3DERR_INVALID_DEVICE, "Device is invalid."},
    {D3DERR_DEVICEAGGREGATED,
     "SetRenderTarget attempted on a device that was QI'd off the render target."},
    {D3DERR_TEXTURE_LOCKED, "D3DERR_TEXTURELOCKED"},
    {D3DERR_VIEWPORTHASNODEVICE, "Add the viewport to a device before setting data to it."},
    {D3DRMERR_FILENOTFOUND, "The file was not found."},
    {D3DERR_BADMAJORVERSION, "D3DERR_BADMAJORVERSION"},
    {D3DERR_BADMINORVERSION, "D3DERR_BADMINORVERSION"},
    {D3DERR_EXECUTE_CREATE_FAILED, "D3DERR_EXECUTE_CREATE_FAILED"},
    {D3DERR_EXECUTE_DESTROY_FAILED, "D3DERR_EXECUTE_DESTROY_FAILED"},
    {D3DERR_EXECUTE_LOCK_FAILED, "D3DERR_EXECUTE_LOCK_FAILED"},
    {D3DERR_EXECUTE_UNLOCK_FAILED, "D3DERR_EXECUTE_UNLOCK_FAILED"},
    {D3DERR_EXECUTE_LOCKED, "D3DERR_EXECUTE_LOCKED"},
    {D3DERR_EXECUTE_NOT_LOCKED, "D3DERR_EXECUTE_NOT_LOCKED"},
    {D3DERR_EXECUTE_FAILED, "D3DERR_EXECUTE_FAILED"},
    {D3DERR_EXECUTE_CLIPPED_FAILED, "D3DERR_EXECUTE_CLIPPED_FAILED"},
    {D3DERR_TEXTURE_NO_SUPPORT, "D3DERR_TEXTURE_NO_SUPPORT"},
    {D3DERR_TEXTURE_CREATE_FAILED, "D3DERR_TEXTURE_CREATE_FAILED"},
    {D3DERR_TEXTURE_DESTROY_FAILED, "D3DERR_TEXTURE_DESTROY_FAILED"},
    {D3DERR_TEXTURE_LOCK_FAILED, "D3DERR_TEXTURE_LOCK_FAILED"},
    {D3DERR_TEXTURE_UNLOCK_FAILED, "D3DERR_TEXTURE_UNLOCK_FAILED"},
    {D3DERR_TEXTURE_LOAD_FAILED, "D3DERR_TEXTURE_LOAD_FAILED"},
    {D3DERR_TEXTURE_SWAP_FAILED, "D3DERR_TEXTURE_SWAP_FAILED"},
    {D3DERR_TEXTURE_NOT_LOCKED, "D3DERR_TEXTURE_NOT_LOCKED"},
    {D3DERR_TEXTURE_GETSURF_FAILED, "D3DERR_TEXTURE_GETSURF_FAILED"},
    {D3DERR_MATRIX_CREATE_FAILED, "D3DERR_MATRIX_CREATE_FAILED"},
    {D3DERR_MATRIX_DESTROY_FAILED, "D3DERR_MATRIX_DESTROY_FAILED"},
    {D3DERR_MATRIX_SETDATA_FAILED, "D3DERR_MATRIX_SETDATA_FAILED"},
    {D3DERR_MATRIX_GETDATA_FAILED, "D3DERR_MATRIX_GETDATA_FAILED"},
    {D3DERR_SETVIEWPORTDATA_FAILED, "D3DERR_SETVIEWPORTDATA_FAILED"},
    {D3DERR_INVALIDCURRENTVIEWPORT, "D3DERR_INVALIDCURRENTVIEWPORT"},
    {D3DERR_INVALIDPRIMITIVETYPE, "D3DERR_INVALIDPRIMITIVETYPE"},
    {D3DERR_INVALIDVERTEXTYPE, "D3DERR_INVALIDVERTEXTYPE"},
    {D3DERR_TEXTURE_BADSIZE, "D3DERR_TEXTURE_BADSIZE"},
    {D3DERR_INVALIDRAMPTEXTURE, "D3DERR_INVALIDRAMPTEXTURE"},
    {D3DERR_MATERIAL_CREATE_FAILED, "D3DERR_MATERIAL_CREATE_FAILED"},
    {D3DERR_MATERIAL_DESTROY_FAILED, "D3DERR_MATERIAL_DESTROY_FAILED"},
    {D3DERR_MATERIAL_SETDATA_FAILED, "D3DERR_MATERIAL_SETDATA_FAILED"},
    {D3DERR_MATERIAL_GETDATA_FAILED, "D3DERR_MATERIAL_GETDATA_FAILED"},
    {D3DERR_INVALIDPALETTE, "D3DERR_INVALIDPALETTE"},
    {D3DERR_ZBUFF_NEEDS_SYSTEMMEMORY, "D3DERR_ZBUFF_NEEDS_SYSTEMMEMORY"},
    {D3DERR_ZBUFF_NEEDS_VIDEOMEMORY, "D3DERR_ZBUFF_NEEDS_VIDEOMEMORY"},
    {D3DERR_SURFACENOTINVIDMEM, "D3DERR_SURFACENOTINVIDMEM"},
    {D3DERR_LIGHT_SET_FAILED, "D3DERR_LIGHT_SET_FAILED"},
    {D3DERR_LIGHTHASVIEWPORT, "D3DERR_LIGHTHASVIEWPORT"},
    {D3DERR_LIGHTNOTINTHISVIEWPORT, "D3DERR_LIGHTNOTINTHISVIEWPORT"},
    {D3DERR_SCENE_IN_SCENE, "D3DERR_SCENE_IN_SCENE"},
    {D3DERR_SCENE_NOT_IN_SCENE, "D3DERR_SCENE_NOT_IN_SCENE"},
    {D3DERR_SCENE_BEGIN_FAILED, "D3DERR_SCENE_BEGIN_FAILED"},
    {D3DERR_SCENE_END_FAILED, "D3DERR_SCENE_END_FAILED"},
    {D3DERR_INBEGIN, "D3DERR_INBEGIN"},
    {D3DERR_NOTINBEGIN, "D3DERR_NOTINBEGIN"},
    {D3DERR_NOVIEWPORTS, "D3DERR_NOVIEWPORTS"},
    {D3DERR_VIEWPORTDATANOTSET, "D3DERR_VIEWPORTDATANOTSET"},
    {D3DERR_NOCURRENTVIEWPORT, "D3DERR_NOCURRENTVIEWPORT"},
    {D3DRMERR_BADOBJECT, "D3DRMERR_BADOBJECT"},
    {D3DRMERR_BADTYPE, "D3DRMERR_BADTYPE"},
    {D3DRMERR_BADALLOC, "D3DRMERR_BADALLOC"},
    {D3DRMERR_FACEUSED, "D3DRMERR_FACEUSED"},
    {D3DRMERR_NOTFOUND, "D3DRMERR_NOTFOUND"},
    {D3DRMERR_NOTDONEYET, "D3DRMERR_NOTDONEYET"},
    {D3DRMERR_BADFILE, "D3DRMERR_BADFILE"},
    {D3DRMERR_BADDEVICE, "D3DRMERR_BADDEVICE"},
    {D3DRMERR_BADVALUE, "D3DRMERR_BADVALUE"},
    {D3DRMERR_BADMAJORVERSION, "D3DRMERR_BADMAJORVERSION"},
    {D3DRMERR_BADMINORVERSION, "D3DRMERR_BADMINORVERSION"},
    {D3DRMERR_UNABLETOEXECUTE, "D3DRMERR_UNABLETOEXECUTE"},
    {D3DRMERR_LIBRARYNOTFOUND, "D3DRMERR_LIBRARYNOTFOUND"},
    {D3DRMERR_INVALIDLIBRARY, "D3DRMERR_INVALIDLIBRARY"},
    {D3DRMERR_PENDING, "D3DRMERR_PENDING"},
    {D3DRMERR_NOTENOUGHDATA, "D3DRMERR_NOTENOUGHDATA"},
    {D3DRMERR_REQUESTTOOLARGE, "D3DRMERR_REQUESTTOOLARGE"},
    {D3DRMERR_REQUESTTOOSMALL, "D3DRMERR_REQUESTTOOSMALL"},
    {D3DRMERR_CONNECTIONLOST, "D3DRMERR_CONNECTIONLOST"},
    {D3DRMERR_LOADABORTED, "D3DRMERR_LOADABORTED"},
    {D3DRMERR_NOINTERNET, "D3DRMERR_NOINTERNET"},
    {D3DRMERR_BADCACHEFILE, "D3DRMERR_BADCACHEFILE"},
    {D3DRMERR_BOXNOTSET, "D3DRMERR_BOXNOTSET"},
    {D3DRMERR_BADPMDATA, "D3DRMERR_BADPMDATA"},
};

constexpr auto kRows = [] {
    std::array<ErrorRow, std::size(kUnsorted)> rows{};
    std::copy(std::begin(kUnsorted), std::end(kUnsorted), rows.begin());
    std::sort(rows.begin(), rows.end(),
              [](const ErrorRow& a, const ErrorRow& b) { return a.code < b.code; });
    return rows;
}();

static_assert(std::adjacent_find(kRows.begin(), kRows.end(),
                                 [](const ErrorRow& a, const ErrorRow& b) {
                                     return a.code == b.code;
                                 }) == kRows.end(),
              "each code has one text");

}  // namespace

const char* ErrorText(HRESULT code) {
    auto it = std::lower_bound(kRows.begin(), kRows.end(), code,
                               [](const ErrorRow& row, HRESULT c) { return row.code < c; });
    if (it != kRows.end() && it->code == code)
        return it->text;
    return "Unrecognized error value.";
}
