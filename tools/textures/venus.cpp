#include "tools/textures/venus.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace textures {

namespace {

// Smooth value noise on a lattice wrapped in longitude, from a fixed hash: the same
// picture on every run and every machine.
double Hash(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double Noise(double x, double y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, j); };
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

double Clouds(double u, double v) {
    double sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0, period = 8; octave < 5; ++octave, period *= 2, amplitude *= 0.5) {
        sum += amplitude * Noise(u * period, v * period / 2.0, period);
        weight += amplitude;
    }
    return sum / weight;
}

}  // namespace

QImage DrawVenusMap(int height) {
    const int width = 2 * height;
    QImage img(width, height, QImage::Format_RGB888);
    const double pi = 3.14159265358979;
    for (int y = 0; y < height; ++y) {
        const double v = (y + 0.5) / height;     // 0 at the north pole
        const double latitude = (0.5 - v) * pi;  // radians
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;  // longitude / 2 pi
            // Bands follow latitude; the clouds are dragged along them by the fast winds.
            const double band = 0.5 + 0.5 * std::sin(latitude * 9 + 2.0 * Clouds(u, v));
            // The sideways "Y": two dark arms opening westward from the equator.
            const double arm = std::abs(std::abs(latitude) - 0.35 * (1 - std::cos(u * 2 * pi)));
            const double dark = std::exp(-arm * arm * 60) * 0.18;
            double shade = 0.78 + 0.12 * band + 0.14 * (Clouds(u + 0.37, v) - 0.5) - dark;
            shade *= 0.9 + 0.1 * std::cos(latitude);  // duskier toward the poles
            const int r = std::clamp(static_cast<int>(shade * 246), 0, 255);
            const int g = std::clamp(static_cast<int>(shade * 222), 0, 255);
            const int b = std::clamp(static_cast<int>(shade * 160), 0, 255);
            img.setPixelColor(x, y, QColor(r, g, b));
        }
    }
    return img;
}

}  // namespace textures
