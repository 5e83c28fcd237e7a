#pragma once

#include "support/QtPrinting.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace vistrel::test {

class VistrelWindow;

// A photo with a left half and a right half of two colours a screen shows exactly, written as
// a JPEG; the name decides the folder and the file name.
QString writeTwoColourPhoto(const QString &path, QSize size = QSize(3000, 2000), QColor left = QColor(255, 0, 255),
                            QColor right = QColor(0, 200, 0));

// How many pixels of the picture are within `tolerance` of the colour in every channel.
int pixelsNear(const QImage &picture, QColor colour, int tolerance = 12);

// The lines of a text file; none when it is missing.
QStringList fileLines(const QString &path);

// Installs, for the app's desktop, a program the desktop hands files or addresses of this type
// to ("image/jpeg", "inode/directory", "x-scheme-handler/https"): a desktop file that is the
// default for the type, whose command writes what it was given into `record`, a line each.
void installHandler(const VistrelWindow &app, const QString &mimeType, const QString &record);

} // namespace vistrel::test
