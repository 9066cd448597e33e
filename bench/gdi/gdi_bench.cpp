// The 2D cost of one frame: the name overlay written over the 3D picture and the copy of
// the picture into the window.
#include <benchmark/benchmark.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/gdi/application.h"
#include "platform/gdi/dc_qt.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/big5.h"

namespace {

void PresentCopy(benchmark::State& state) {
    gdi::EnsureApplication();
    QImage surface(1100, 1024, QImage::Format_ARGB32_Premultiplied);
    surface.fill(qRgb(20, 30, 40));
    QImage window(1100, 1024, QImage::Format_RGB32);
    auto from = gdi::MakeDC(&surface);
    auto to = gdi::MakeDC(&window);
    for (auto _ : state) {
        BitBlt(to.get(), 0, 0, 1100, 1024, from.get(), 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(PresentCopy)->Unit(benchmark::kMicrosecond);

// 88 constellation names with their markers, 50 star names, 700 figure lines.
void NameOverlay(benchmark::State& state) {
    gdi::EnsureApplication();
    QImage surface(1100, 1024, QImage::Format_RGB32);
    surface.fill(Qt::black);
    auto dc = gdi::MakeDC(&surface);
    std::vector<std::string> names;
    const char* samples[] = {"仙女座", "天狼星", "北極星", "大熊座", "獵戶座", "織女星"};
    for (int i = 0; i < 138; ++i) names.push_back(sys::Utf8ToBig5(samples[i % 6]));
    HBRUSH marker = CreateSolidBrush(RGB(200, 100, 0));
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    for (auto _ : state) {
        SetBkMode(dc.get(), TRANSPARENT);
        SetTextColor(dc.get(), RGB(250, 150, 0));
        for (int i = 0; i < 138; ++i) {
            int x = (i * 97) % 1050, y = (i * 61) % 1000;
            RECT box{x - 4, y - 4, x, y};
            FillRect(dc.get(), &box, marker);
            TextOut(dc.get(), x, y, names[i].data(), static_cast<int>(names[i].size()));
        }
        HGDIOBJ old = SelectObject(dc.get(), red);
        for (int i = 0; i < 700; ++i) {
            MoveToEx(dc.get(), (i * 37) % 1100, (i * 53) % 1024, nullptr);
            LineTo(dc.get(), (i * 37 + 40) % 1100, (i * 53 + 25) % 1024);
        }
        SelectObject(dc.get(), old);
    }
    DeleteObject(marker);
    DeleteObject(red);
}
BENCHMARK(NameOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
