#include "tools/labels/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace labels {
namespace {

using Rgb = std::array<double, 3>;
constexpr int kSamples = 4;
constexpr double kPi = 3.14159265358979323846;

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// Runs shade(x, y) on a 4 x 4 grid inside every pixel and stores the average; shade
// returns false where the picture is empty (black, transparent).
void Supersample(QImage& img, const std::function<bool(double, double, Rgb&)>& shade) {
    for (int py = 0; py < img.height(); ++py) {
        for (int px = 0; px < img.width(); ++px) {
            Rgb sum{0, 0, 0};
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgb c;
                    if (shade(px + (sx + 0.5) / kSamples, py + (sy + 0.5) / kSamples, c)) {
                        for (int k = 0; k < 3; ++k) sum[k] += c[k];
                        ++hits;
                    }
                }
            }
            if (hits == 0)
                continue;
            const double n = kSamples * kSamples;
            const QRgb old = img.pixel(px, py);
            const double keep = 1 - hits / n;  // what is left of what was there before
            img.setPixel(
                px, py,
                qRgb(int(std::lround(std::clamp(sum[0] / n + qRed(old) * keep, 0.0, 255.0))),
                     int(std::lround(std::clamp(sum[1] / n + qGreen(old) * keep, 0.0, 255.0))),
                     int(std::lround(std::clamp(sum[2] / n + qBlue(old) * keep, 0.0, 255.0)))));
        }
    }
}

// Surface colour of a body at latitude lat and longitude lon (radians, of its own axis).
Rgb Surface(Body body, double lat, double lon) {
    const double s = std::sin(lat);
    switch (body) {
        case Body::Moon: {
            const double maria =
                std::sin(3 * lon + 1) * std::cos(2 * lat) + std::sin(5 * lon - 2 * lat);
            return maria > 0.7 ? Rgb{120, 120, 125} : Rgb{190, 188, 182};
        }
        case Body::Mercury: {
            const double spots = std::sin(9 * lon) * std::sin(7 * lat + 1);
            return Mix({175, 165, 150}, {120, 112, 105}, spots > 0.6 ? 1.0 : 0.0);
        }
        case Body::Venus:
            return Mix({240, 220, 165}, {215, 185, 120}, 0.5 + 0.5 * std::sin(6 * s + lon));
        case Body::Earth: {
            const double land =
                std::sin(2 * lon) * std::cos(3 * lat) + 0.4 * std::sin(5 * lon + 3 * lat);
            if (std::abs(lat) > 1.2)
                return {240, 245, 250};
            return land > 0.45 ? Rgb{80, 150, 70} : Rgb{40, 80, 190};
        }
        case Body::Mars: {
            if (lat > 1.2 || lat < -1.3)
                return {245, 240, 235};
            const double dark = std::sin(3 * lon) * std::cos(2 * lat + 0.5);
            return dark > 0.5 ? Rgb{140, 70, 45} : Rgb{210, 110, 65};
        }
        case Body::Jupiter: {
            const double spotLat = (lat + 0.38) / 0.1, spotLon = (lon - 0.5) / 0.25;
            if (spotLat * spotLat + spotLon * spotLon < 1)
                return {205, 95, 60};
            return Mix({235, 220, 195}, {175, 125, 85}, 0.5 + 0.5 * std::sin(14 * s));
        }
        case Body::Saturn:
            return Mix({235, 215, 160}, {200, 170, 115}, 0.5 + 0.5 * std::sin(10 * s));
        case Body::Uranus:
            return Mix({175, 230, 235}, {140, 205, 215}, 0.5 + 0.5 * s);
        case Body::Neptune:
            return std::abs(lat + 0.35) < 0.12 ? Rgb{50, 80, 170} : Rgb{80, 120, 225};
        case Body::Pluto: {
            const double heart = std::pow((lon - 0.4) / 0.5, 2) + std::pow((lat - 0.1) / 0.5, 2);
            return heart < 1 ? Rgb{235, 215, 190} : Rgb{175, 140, 105};
        }
        case Body::Sun:
            break;
    }
    return {255, 230, 120};
}

// Brightness of the rings at a radius in planet radii: C ring faint, B bright, the
// Cassini division empty, A ring a little darker with the Encke gap.
double RingDensity(double r) {
    if (r < 1.24 || r > 2.27)
        return 0;
    if (r < 1.53)
        return 0.35 + 0.1 * std::sin(r * 60);
    if (r < 1.95)
        return 0.9 + 0.1 * std::sin(r * 45);
    if (r < 2.03)
        return 0;
    if (r > 2.20 && r < 2.22)
        return 0;
    return 0.7 + 0.08 * std::sin(r * 70);
}

const Rgb kRingColour{225, 205, 160};

}  // namespace

void PaintBody(QImage& img, Body body, double cx, double cy, double radius) {
    if (body == Body::Sun) {
        PaintSun(img, cx, cy, radius, radius * 1.35);
        return;
    }
    // Light from the upper left and in front; axes x right, y up, z toward the viewer.
    const double lx = -0.55, ly = 0.5, lz = 0.67;
    const bool ringed = body == Body::Saturn;
    // Saturn's pole leans toward us by 26 degrees and the picture is turned by 15 degrees.
    const double tilt = ringed ? 26 * kPi / 180 : 0.1, turn = ringed ? -15 * kPi / 180 : 0;
    const double ny = std::cos(tilt), nz = std::sin(tilt);
    Supersample(img, [&](double x, double y, Rgb& out) {
        const double u0 = (x - cx) / radius, v0 = -(y - cy) / radius;
        const double u = u0 * std::cos(turn) - v0 * std::sin(turn);
        const double v = u0 * std::sin(turn) + v0 * std::cos(turn);
        const double d2 = u * u + v * v;
        const bool onPlanet = d2 <= 1;
        const double zp = onPlanet ? std::sqrt(1 - d2) : -1e9;
        bool onRing = false;
        double zr = 0, ringShade = 0;
        if (ringed) {
            // The ray (u, v, z) meets the ring plane ny * v + nz * z = 0.
            zr = -ny * v / nz;
            ringShade = RingDensity(std::sqrt(u * u + v * v + zr * zr));
            onRing = ringShade > 0;
        }
        if (onRing && (!onPlanet || zr > zp)) {
            out = Mix({0, 0, 0}, kRingColour, ringShade * (onPlanet || v > 0 ? 1.0 : 0.8));
            for (double& c : out) c = std::max(c, 12.0);
            return true;
        }
        if (!onPlanet)
            return false;
        const double lat = std::asin(std::clamp(v * ny + zp * nz, -1.0, 1.0));
        const double lon = std::atan2(u, zp * ny - v * nz);
        const double lambert = std::max(0.0, u * lx + v * ly + zp * lz);
        const double light = 0.18 + 0.82 * lambert;
        out = Surface(body, lat, lon);
        for (double& c : out) c = std::max(c * light, 10.0);  // dark side is not transparent
        return true;
    });
}

void PaintSun(QImage& img, double cx, double cy, double radius, double glowRadius) {
    Supersample(img, [&](double x, double y, Rgb& out) {
        const double r = std::hypot(x - cx, y - cy) / radius;
        if (r <= 1) {
            const double mu = std::sqrt(1 - r * r);
            const double limb = 1 - 0.45 * (1 - mu);
            out = Mix({255, 170, 40}, {255, 248, 210}, limb * limb);
            return true;
        }
        const double g = radius * (r - 1) / (glowRadius - radius);
        if (g >= 1)
            return false;
        const double a = std::pow(1 - g, 2.2);
        out = {255 * a, 190 * a, 60 * a};
        return true;
    });
}

void PaintDot(QImage& img, double cx, double cy, double radius) {
    Supersample(img, [&](double x, double y, Rgb& out) {
        const double r = std::hypot(x - cx, y - cy) / radius;
        if (r > 1)
            return false;
        const double a = r < 0.55 ? 1.0 : 1 - 0.6 * (r - 0.55) / 0.45;
        out = {255 * a, 252 * a, 235 * a};
        return true;
    });
}

void PaintRingTexture(QImage& img, double innerFraction, double outerFraction) {
    const double half = img.width() / 2.0;
    Supersample(img, [&](double x, double y, Rgb& out) {
        const double f = std::hypot(x - half, y - half) / half;
        if (f < innerFraction || f > outerFraction)
            return false;
        // Map the texture's annulus onto the real ring radii (1.24 to 2.27 planet radii).
        const double r =
            1.24 + (f - innerFraction) / (outerFraction - innerFraction) * (2.27 - 1.24);
        const double d = RingDensity(std::clamp(r, 1.2401, 2.2699));
        if (d <= 0)
            return false;
        out = Mix({0, 0, 0}, kRingColour, d);
        for (double& c : out) c = std::max(c, 12.0);
        return true;
    });
}

}  // namespace labels
