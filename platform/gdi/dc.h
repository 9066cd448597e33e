#pragma once
// A device context: draws onto a 32-bit image that it does not own (a window's backing
// image, a surface's image) or onto an image of its own (a memory DC). The toolkit stays
// inside: platform modules make DCs on their images through dc_qt.h.
#include <functional>
#include <memory>

#include "platform/gdi/objects.h"
#include "platform/sys/types.h"

namespace gdi {

struct DCState;

class DC {
  public:
    // A memory DC with its own width x height image, filled with black. Used as a BitBlt
    // source or target and by tests.
    static std::unique_ptr<DC> CreateMemory(int width, int height);

    ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    int Width() const;
    int Height() const;

    // The image's owner learns of drawing: Changed() says whether anything was drawn since
    // the last ClearChanged(), ChangedRect() the union of the drawn areas, and the callback
    // (when set) runs after every drawing call with that call's area.
    bool Changed() const;
    RECT ChangedRect() const;
    void ClearChanged();
    void SetChangedCallback(std::function<void(const RECT&)> callback);

    // What GetDeviceCaps(BITSPIXEL) reports: the display depth for a window DC; the
    // image's depth unless the owner sets it.
    void SetBitsPerPixel(int bits);

    // Made by CreateMemory and by MakeDC (dc_qt.h); the state is the layer's own.
    explicit DC(std::unique_ptr<DCState> state);
    DCState& State() { return *state_; }
    const DCState& State() const { return *state_; }

  private:
    std::unique_ptr<DCState> state_;
};

}  // namespace gdi
