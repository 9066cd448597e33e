// Small pictures of the bodies, star dots, the sun and Saturn's ring, computed per pixel
// (4 x 4 samples a pixel) so that they come out the same on every run.
#pragma once

#include <QImage>

namespace labels {

enum class Body { Moon, Mercury, Venus, Sun, Earth, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

// A lit sphere of the given radius in pixels centred at (cx, cy) of img; for Saturn also
// its ring. Pixels outside the picture stay black (transparent).
void PaintBody(QImage& img, Body body, double cx, double cy, double radius);

// The sun: a limb-darkened disc with a glow reaching out to glowRadius.
void PaintSun(QImage& img, double cx, double cy, double radius, double glowRadius);

// A star dot: a bright core fading toward its edge.
void PaintDot(QImage& img, double cx, double cy, double radius);

// Saturn's rings seen face on, filling the texture's square; the centre stays black.
void PaintRingTexture(QImage& img, double innerFraction, double outerFraction);

}  // namespace labels
