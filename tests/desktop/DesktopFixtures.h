#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace vistrel::test {

// A photo with a left half and a right half of two colours a screen shows exactly, written as
// a JPEG; the name decides the folder and the file name.
QString writeTwoColourPhoto(const QString &path, QSize size = QSize(3000, 2000), QColor left = QColor(255, 0, 255),
                            QColor right = QColor(0, 200, 0));

// How many pixels of the picture are within `tolerance` of the colour in every channel.
int pixelsNear(const QImage &picture, QColor colour, int tolerance = 12);

// The lines of a text file; none when it is missing.
QStringList fileLines(const QString &path);

} // namespace vistrel::test
