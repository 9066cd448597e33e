#pragma once
// Message maps: a window class lists the messages and notifications it handles, one member
// operation each; the layer looks a message up in the class's table, then in its base
// class's, and hands what nobody handles to the default window procedure.
//
//   class CPanel : public win::Dialog {
//       WIN_DECLARE_MESSAGE_MAP()
//       void OnTimer(UINT_PTR id);
//       void OnRun();
//   };
//   WIN_BEGIN_MESSAGE_MAP(CPanel, win::Dialog)
//       win::OnTimer<&CPanel::OnTimer>(),
//       win::OnClicked<&CPanel::OnRun>(2000),
//   WIN_END_MESSAGE_MAP()
#include <cstddef>

#include "platform/sys/types.h"
#include "platform/win/constants.h"

namespace win {

class Window;

// How one entry calls its member operation: the thunk decodes the message's parameters.
using MapThunk = LRESULT (*)(Window& self, UINT message, WPARAM wParam, LPARAM lParam);

struct MapEntry {
    UINT message = 0;      // first message of the entry
    UINT lastMessage = 0;  // last message (same as message for one)
    UINT code = 0;         // WM_COMMAND / WM_NOTIFY notification code
    UINT firstId = 0;      // control ids, WM_COMMAND / WM_NOTIFY only
    UINT lastId = 0;
    MapThunk thunk = nullptr;
};

struct MessageMap {
    const MessageMap* (*base)() = nullptr;
    const MapEntry* entries = nullptr;  // ends with an entry whose thunk is null
};

namespace detail {
template <class T>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};
template <auto Fn>
using ClassOf = typename MemberClass<decltype(Fn)>::type;

template <auto Fn>
ClassOf<Fn>& Self(Window& w) {
    return static_cast<ClassOf<Fn>&>(w);
}
inline POINT PointOf(LPARAM l) {
    return POINT{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(l))),
                 static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(l)))};
}
constexpr MapEntry Message(UINT m, MapThunk t) {
    return MapEntry{m, m, 0, 0, 0, t};
}
}  // namespace detail

// Any message, parameters as they come: LRESULT Fn(WPARAM, LPARAM).
template <auto Fn>
constexpr MapEntry OnMessage(UINT message) {
    return detail::Message(message, [](Window& w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
        return (detail::Self<Fn>(w).*Fn)(wp, lp);
    });
}

// void Fn(UINT_PTR timerId)
template <auto Fn>
constexpr MapEntry OnTimer() {
    return detail::Message(WM_TIMER, [](Window& w, UINT, WPARAM wp, LPARAM) -> LRESULT {
        (detail::Self<Fn>(w).*Fn)(static_cast<UINT_PTR>(wp));
        return 0;
    });
}

// void Fn(UINT type, int cx, int cy)
template <auto Fn>
constexpr MapEntry OnSize() {
    return detail::Message(WM_SIZE, [](Window& w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
        auto v = static_cast<std::uintptr_t>(lp);
        (detail::Self<Fn>(w).*Fn)(static_cast<UINT>(wp), LOWORD(v), HIWORD(v));
        return 0;
    });
}

// void Fn(int x, int y): the client area's new screen position.
template <auto Fn>
constexpr MapEntry OnMove() {
    return detail::Message(WM_MOVE, [](Window& w, UINT, WPARAM, LPARAM lp) -> LRESULT {
        POINT p = detail::PointOf(lp);
        (detail::Self<Fn>(w).*Fn)(p.x, p.y);
        return 0;
    });
}

// void Fn(UINT state, HWND other, BOOL minimized)
template <auto Fn>
constexpr MapEntry OnActivate() {
    return detail::Message(WM_ACTIVATE, [](Window& w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
        (detail::Self<Fn>(w).*Fn)(LOWORD(wp), reinterpret_cast<HWND>(lp), HIWORD(wp) != 0);
        return 0;
    });
}

// void Fn() for messages without parameters.
template <auto Fn>
constexpr MapEntry OnPlain(UINT message) {
    return detail::Message(message, [](Window& w, UINT, WPARAM, LPARAM) -> LRESULT {
        (detail::Self<Fn>(w).*Fn)();
        return 0;
    });
}
template <auto Fn>
constexpr MapEntry OnDestroy() {
    return OnPlain<Fn>(WM_DESTROY);
}
template <auto Fn>
constexpr MapEntry OnClose() {
    return OnPlain<Fn>(WM_CLOSE);
}
template <auto Fn>
constexpr MapEntry OnPaint() {
    return OnPlain<Fn>(WM_PAINT);
}

// BOOL Fn(HDC): TRUE when the background was erased.
template <auto Fn>
constexpr MapEntry OnEraseBkgnd() {
    return detail::Message(WM_ERASEBKGND, [](Window& w, UINT, WPARAM wp, LPARAM) -> LRESULT {
        return (detail::Self<Fn>(w).*Fn)(reinterpret_cast<HDC>(wp));
    });
}

// void Fn(UINT key, UINT repeatCount, UINT flags) for WM_KEYDOWN / WM_CHAR.
template <auto Fn>
constexpr MapEntry OnKey(UINT message) {
    return detail::Message(message, [](Window& w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
        auto v = static_cast<std::uintptr_t>(lp);
        (detail::Self<Fn>(w).*Fn)(static_cast<UINT>(wp), LOWORD(v), HIWORD(v));
        return 0;
    });
}
template <auto Fn>
constexpr MapEntry OnKeyDown() {
    return OnKey<Fn>(WM_KEYDOWN);
}
template <auto Fn>
constexpr MapEntry OnChar() {
    return OnKey<Fn>(WM_CHAR);
}

// void Fn(UINT flags, POINT client) for the mouse messages.
template <auto Fn>
constexpr MapEntry OnMouse(UINT message) {
    return detail::Message(message, [](Window& w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
        (detail::Self<Fn>(w).*Fn)(static_cast<UINT>(wp), detail::PointOf(lp));
        return 0;
    });
}

// void Fn(UINT code, UINT pos, HWND bar) for WM_HSCROLL / WM_VSCROLL.
template <auto Fn>
constexpr MapEntry OnScroll(UINT message) {
    return detail::Message(message, [](Window& w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
        (detail::Self<Fn>(w).*Fn)(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        return 0;
    });
}
template <auto Fn>
constexpr MapEntry OnHScroll() {
    return OnScroll<Fn>(WM_HSCROLL);
}

// LRESULT Fn(POINT screen): a hit-test answer (HTCLIENT, HTCAPTION, ...).
template <auto Fn>
constexpr MapEntry OnNcHitTest() {
    return detail::Message(WM_NCHITTEST, [](Window& w, UINT, WPARAM, LPARAM lp) -> LRESULT {
        return (detail::Self<Fn>(w).*Fn)(detail::PointOf(lp));
    });
}

// HBRUSH Fn(HDC dc, HWND control, UINT kind) for every WM_CTLCOLORxxx: set the text colour
// and background mode on dc and return the brush to paint with, or null for the default.
template <auto Fn>
constexpr MapEntry OnCtlColor() {
    return MapEntry{
        WM_CTLCOLORMSGBOX,
        WM_CTLCOLORSTATIC,
        0,
        0,
        0,
        [](Window& w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            return reinterpret_cast<LRESULT>((detail::Self<Fn>(w).*Fn)(
                reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), m - WM_CTLCOLORMSGBOX));
        }};
}

// void Fn() for one control's notification code (BN_CLICKED, EN_CHANGE, CBN_SELCHANGE ...).
template <auto Fn>
constexpr MapEntry OnCommand(UINT id, UINT code = BN_CLICKED) {
    return MapEntry{
        WM_COMMAND, WM_COMMAND, code, id, id, [](Window& w, UINT, WPARAM, LPARAM) -> LRESULT {
            (detail::Self<Fn>(w).*Fn)();
            return 0;
        }};
}
template <auto Fn>
constexpr MapEntry OnClicked(UINT id) {
    return OnCommand<Fn>(id, BN_CLICKED);
}

// void Fn(UINT id) for a range of control ids with one notification code.
template <auto Fn>
constexpr MapEntry OnCommandRange(UINT firstId, UINT lastId, UINT code = BN_CLICKED) {
    return MapEntry{WM_COMMAND,
                    WM_COMMAND,
                    code,
                    firstId,
                    lastId,
                    [](Window& w, UINT, WPARAM wp, LPARAM) -> LRESULT {
                        (detail::Self<Fn>(w).*Fn)(LOWORD(wp));
                        return 0;
                    }};
}

// void Fn(NMHDR* header, LRESULT* result) for a WM_NOTIFY code from one control.
template <auto Fn>
constexpr MapEntry OnNotify(UINT id, UINT code) {
    return MapEntry{
        WM_NOTIFY, WM_NOTIFY, code, id, id, [](Window& w, UINT, WPARAM, LPARAM lp) -> LRESULT {
            LRESULT result = 0;
            (detail::Self<Fn>(w).*Fn)(reinterpret_cast<NMHDR*>(lp), &result);
            return result;
        }};
}

// Finds the entry for a message (with its control id and code for WM_COMMAND / WM_NOTIFY),
// this class first, then its bases.
const MapEntry* FindEntry(const MessageMap* map, UINT message, UINT id, UINT code);

}  // namespace win

#define WIN_DECLARE_MESSAGE_MAP()                             \
  public:                                                     \
    static const ::win::MessageMap* ThisMap();                \
    const ::win::MessageMap* GetMessageMap() const override { \
        return ThisMap();                                     \
    }

#define WIN_BEGIN_MESSAGE_MAP(Class, Base)      \
    const ::win::MessageMap* Class::ThisMap() { \
        using ThisBase = Base;                  \
        static const ::win::MapEntry kEntries[] = {
#define WIN_END_MESSAGE_MAP()                                          \
    ::win::MapEntry {}                                                 \
    }                                                                  \
    ;                                                                  \
    static const ::win::MessageMap kMap{&ThisBase::ThisMap, kEntries}; \
    return &kMap;                                                      \
    }
