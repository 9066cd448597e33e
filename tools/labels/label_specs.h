// Every bitmap the two models load from planet_names/ and xbmp/, with its size, its decal
// origin and what it shows.
#pragma once

#include <QPoint>
#include <QRectF>
#include <QRgb>
#include <QSize>
#include <QString>
#include <vector>

#include "tools/labels/pictures.h"

namespace labels {

struct LabelSpec {
    enum class Kind { Text, Body, Dot, Sun, Ring };
    QString file;  // relative to the data folder
    QSize size;
    QPoint origin;  // the pixel placed at the frame, as the program sets it
    // Width over height on screen of one bitmap pixel: a 128 x 64 bitmap shown in a decal
    // four times as wide as high has pixels twice as wide as high, so its text is drawn
    // narrow to come out right.
    double pixelAspect = 1;
    Kind kind = Kind::Text;
    QString text;
    QRgb colour = 0;
    int fontPx = 0;  // font size in screen-square pixels
    QRectF box;      // where the text goes, in screen-square pixels (width x pixelAspect)
    int align = 0;   // Qt::AlignLeft, AlignHCenter or AlignRight
    Body body = Body::Moon;
    double radius = 0;  // of a picture, in pixels
    double glow = 0;
};

std::vector<LabelSpec> AllLabels();

}  // namespace labels
