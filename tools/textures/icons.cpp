#include "tools/textures/icons.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace textures {
namespace {

QImage Canvas(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

}  // namespace

QImage DrawSphereIcon(int size) {
    QImage img = Canvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    QRadialGradient globe(QPointF(100, 96), 150);
    globe.setColorAt(0, QColor(90, 140, 255));
    globe.setColorAt(1, QColor(10, 25, 110));
    p.setPen(QPen(QColor(170, 200, 255), 4));
    p.setBrush(globe);
    p.drawEllipse(QPointF(128, 128), 116, 116);
    // Equator (red) and ecliptic (yellow, tilted), seen a little from above.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 40, 40), 6));
    p.drawEllipse(QPointF(128, 128), 116, 30);
    p.save();
    p.translate(128, 128);
    p.rotate(-23.5);
    p.setPen(QPen(QColor(255, 229, 0), 6));
    p.drawEllipse(QPointF(0, 0), 116, 30);
    p.restore();
    // The earth at the centre and the axis through the poles.
    p.setPen(QPen(QColor(0, 204, 0), 5));
    p.drawLine(QPointF(128, 4), QPointF(128, 252));
    QRadialGradient earth(QPointF(120, 120), 26);
    earth.setColorAt(0, QColor(120, 200, 255));
    earth.setColorAt(1, QColor(20, 80, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(earth);
    p.drawEllipse(QPointF(128, 128), 22, 22);
    // Stars.
    p.setBrush(QColor(255, 255, 230));
    const QPointF stars[] = {{70, 70}, {180, 60}, {196, 170}, {60, 178}, {150, 206}, {100, 40}};
    const double radius[] = {6, 5, 4, 4, 3, 3};
    for (int i = 0; i < 6; ++i) p.drawEllipse(stars[i], radius[i], radius[i]);
    return img;
}

QImage DrawSolarIcon(int size) {
    QImage img = Canvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.setBrush(QColor(8, 12, 40));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 248, 248), 36, 36);
    // Orbits seen obliquely.
    p.setBrush(Qt::NoBrush);
    const double orbit[] = {46, 74, 104};
    for (double r : orbit) {
        p.setPen(QPen(QColor(120, 160, 230), 3));
        p.drawEllipse(QPointF(128, 128), r, r * 0.45);
    }
    QRadialGradient sun(QPointF(128, 128), 34);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(0.6, QColor(255, 200, 60));
    sun.setColorAt(1, QColor(255, 140, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(128, 128), 34, 34);
    // Planets on their orbits.
    struct Planet {
        double orbit, angle, radius;
        QColor colour;
    };
    const Planet planets[] = {{46, 200, 7, QColor(200, 190, 180)},
                              {74, 320, 10, QColor(60, 130, 230)},
                              {104, 60, 15, QColor(230, 190, 130)}};
    for (const Planet& pl : planets) {
        const double a = pl.angle * M_PI / 180;
        const QPointF c(128 + pl.orbit * std::cos(a), 128 + pl.orbit * 0.45 * std::sin(a));
        QRadialGradient g(c - QPointF(pl.radius / 3, pl.radius / 3), pl.radius * 1.4);
        g.setColorAt(0, pl.colour.lighter(150));
        g.setColorAt(1, pl.colour.darker(200));
        p.setBrush(g);
        p.drawEllipse(c, pl.radius, pl.radius);
    }
    return img;
}

}  // namespace textures
