// 24-bit uncompressed BMP files, as the models' texture loader reads them.
#pragma once

#include <QImage>
#include <QString>

namespace labels {

// Writes img as a bottom-up 24-bit BMP; returns false when the file cannot be written.
bool WriteBmp24(const QImage& img, const QString& path);

}  // namespace labels
