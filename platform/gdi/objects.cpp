// Creation, selection and deletion of brushes, pens and fonts. Handles are checked against
// the set of live objects, so a stale or doubly deleted handle is refused, never used.
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/gdi/dc_state_qt.h"
#include "platform/gdi/gdi.h"

namespace gdi {

class ObjectBook {
  public:
    static ObjectBook& Get() {
        static ObjectBook* book = new ObjectBook;  // lives as long as the process
        return *book;
    }

    template <typename T>
    T* Add(T* object) {
        std::lock_guard lock(mutex_);
        live_.insert(object);
        return object;
    }

    bool IsLive(const Object* object) {
        std::lock_guard lock(mutex_);
        return object && live_.count(object) > 0;
    }

    // Swaps *slot for next (both of one kind); returns the previous object.
    template <typename T>
    T* Swap(T*& slot, T* next) {
        std::lock_guard lock(mutex_);
        T* previous = slot;
        if (next)
            ++next->selections_;
        slot = next;
        if (previous) {
            --previous->selections_;
            DestroyIfDue(previous);
        }
        return previous;
    }

    BOOL Delete(Object* object) {
        std::lock_guard lock(mutex_);
        if (!object || live_.count(object) == 0)
            return FALSE;
        if (object->stock_)
            return TRUE;
        object->deletePending_ = true;
        DestroyIfDue(object);
        return TRUE;
    }

    HGDIOBJ Stock(int which);

  private:
    void DestroyIfDue(Object* object) {
        if (object->deletePending_ && object->selections_ == 0 && !object->stock_) {
            live_.erase(object);
            delete object;
        }
    }

    std::mutex mutex_;
    std::unordered_set<const Object*> live_;
    HGDIOBJ stock_[18] = {};
};

HGDIOBJ ObjectBook::Stock(int which) {
    std::lock_guard lock(mutex_);
    if (which < 0 || which >= 18)
        return nullptr;
    if (!stock_[which]) {
        Object* made = nullptr;
        switch (which) {
            case WHITE_BRUSH:
                made = new Brush(RGB(255, 255, 255), false, true);
                break;
            case LTGRAY_BRUSH:
                made = new Brush(RGB(192, 192, 192), false, true);
                break;
            case GRAY_BRUSH:
                made = new Brush(RGB(128, 128, 128), false, true);
                break;
            case DKGRAY_BRUSH:
                made = new Brush(RGB(64, 64, 64), false, true);
                break;
            case BLACK_BRUSH:
                made = new Brush(RGB(0, 0, 0), false, true);
                break;
            case NULL_BRUSH:
                made = new Brush(RGB(0, 0, 0), true, true);
                break;
            case WHITE_PEN:
                made = new Pen(PS_SOLID, 0, RGB(255, 255, 255), true);
                break;
            case BLACK_PEN:
                made = new Pen(PS_SOLID, 0, RGB(0, 0, 0), true);
                break;
            case NULL_PEN:
                made = new Pen(PS_NULL, 0, RGB(0, 0, 0), true);
                break;
            case OEM_FIXED_FONT:
            case ANSI_FIXED_FONT:
            case SYSTEM_FIXED_FONT:
                made = new Font(0, FW_NORMAL, false, false, "Courier New", true);
                break;
            case ANSI_VAR_FONT:
            case SYSTEM_FONT:
            case DEVICE_DEFAULT_FONT:
            case DEFAULT_GUI_FONT:
                made = new Font(0, FW_NORMAL, false, false, "System", true);
                break;
            default:
                return nullptr;
        }
        live_.insert(made);
        stock_[which] = made;
    }
    return stock_[which];
}

void SelectDefaults(DCState& state) {
    auto& book = ObjectBook::Get();
    book.Swap(state.brush, static_cast<Brush*>(book.Stock(WHITE_BRUSH)));
    book.Swap(state.pen, static_cast<Pen*>(book.Stock(BLACK_PEN)));
    book.Swap(state.font, static_cast<Font*>(book.Stock(SYSTEM_FONT)));
}

void DeselectAll(DCState& state) {
    auto& book = ObjectBook::Get();
    book.Swap(state.brush, static_cast<Brush*>(nullptr));
    book.Swap(state.pen, static_cast<Pen*>(nullptr));
    book.Swap(state.font, static_cast<Font*>(nullptr));
}

}  // namespace gdi

using gdi::ObjectBook;

HBRUSH CreateSolidBrush(COLORREF color) {
    return ObjectBook::Get().Add(new gdi::Brush(color & 0xFFFFFF, false));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    return ObjectBook::Get().Add(new gdi::Pen(style, width < 0 ? 0 : width, color & 0xFFFFFF));
}

HFONT CreateFont(int height, int /*width*/, int /*escapement*/, int /*orientation*/, int weight,
                 DWORD italic, DWORD underline, DWORD /*strikeOut*/, DWORD /*charSet*/,
                 DWORD /*outPrecision*/, DWORD /*clipPrecision*/, DWORD /*quality*/,
                 DWORD /*pitchAndFamily*/, const char* face) {
    return ObjectBook::Get().Add(
        new gdi::Font(height, weight, italic != 0, underline != 0, face ? face : ""));
}

HGDIOBJ GetStockObject(int which) {
    return ObjectBook::Get().Stock(which);
}

HBRUSH gdi::StockBrush(COLORREF color) {
    static std::mutex mutex;
    static auto* brushes = new std::unordered_map<COLORREF, HBRUSH>;  // never freed
    std::lock_guard lock(mutex);
    HBRUSH& brush = (*brushes)[color & 0xFFFFFF];
    if (!brush)
        brush = ObjectBook::Get().Add(new gdi::Brush(color & 0xFFFFFF, false, true));
    return brush;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    auto& book = ObjectBook::Get();
    if (!dc || !book.IsLive(object))
        return nullptr;
    auto& state = dc->State();
    switch (object->Kind()) {
        case gdi::ObjectKind::Brush:
            return book.Swap(state.brush, static_cast<gdi::Brush*>(object));
        case gdi::ObjectKind::Pen:
            return book.Swap(state.pen, static_cast<gdi::Pen*>(object));
        case gdi::ObjectKind::Font:
            return book.Swap(state.font, static_cast<gdi::Font*>(object));
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    return ObjectBook::Get().Delete(object);
}
