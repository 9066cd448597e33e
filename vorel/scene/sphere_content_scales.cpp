// The scales on the sphere: hour angle every 15°, polar distance every 10°.
#include <cmath>
#include <cstdio>

#include "vorel/scene/sphere_content.h"
#include "vorel/scene/sphere_content_labels.h"

namespace {
constexpr double kPi = 3.1415926;
}

void BuildScaleLabels(CSceneMembers& m, const SceneContext& c) {
    if (c.d3drm == nullptr || !m.sphereFrame)
        return;
    c.d3drm->CreateFrame(m.sphereFrame, &m.labelFrame);
    rm::Frame* frame = m.labelFrame.get();
    const float r = kSphereRadius;
    char path[64];

    // On the equator and on the circles of declination +40° and -40°.
    const auto c40 = static_cast<float>(std::cos(40 * kPi / 180));
    const auto s40 = static_cast<float>(r * std::sin(40 * kPi / 180));
    for (int h = 0; h < 24; ++h) {
        std::snprintf(path, sizeof path, "planet_names\\h%d.bmp", h);
        auto label = scene::LoadLabelSlot(m, c, 36 + h, path, h < 10 ? 16 : 32, 4, false);
        const double a = 15 * h * kPi / 180;
        const auto x = static_cast<float>(r * std::cos(a));
        const auto z = static_cast<float>(r * std::sin(a));
        scene::ShowAt(c, frame, label, x, 0, z);
        scene::ShowAt(c, frame, label, c40 * x, s40, c40 * z);
        scene::ShowAt(c, frame, label, c40 * x, -s40, c40 * z);
    }

    // Polar distance on the meridians of hours 0, 12, 6 and 18.
    for (int k = 1; k <= 17; ++k) {
        std::snprintf(path, sizeof path, "planet_names\\d%d.bmp", k);
        auto label = scene::LoadLabelSlot(m, c, 59 + k, path, 4, 16, false);
        const double b = 10 * k * kPi / 180;
        const auto across = static_cast<float>(r * std::sin(b));
        const auto up = static_cast<float>(r * std::cos(b));
        scene::ShowAt(c, frame, label, across, up, 0);
        scene::ShowAt(c, frame, label, -across, up, 0);
        scene::ShowAt(c, frame, label, 0, up, across);
        scene::ShowAt(c, frame, label, 0, up, -across);
    }

    // 0 at the north pole, 18 at the south pole.
    for (int k : {0, 18}) {
        std::snprintf(path, sizeof path, "planet_names\\d%d.bmp", k);
        auto label = scene::LoadLabelSlot(m, c, 77 + k / 18, path, 4, 16, false);
        scene::ShowAt(c, frame, label, 0, static_cast<float>((9 - k) * 50 / 9), 0);
    }
}
