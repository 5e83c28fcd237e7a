/*
 * Writes and reads the files a desktop case needs: a photo to open, the lines a program left
 * behind, and fake desktop programs that note what they were handed. installHandler() makes a
 * script and its desktop file, then names it the default in the app's own configuration; the
 * script's record is later read back with fileLines().
 */
#include "desktop/DesktopFixtures.h"

#include "desktop/DesktopSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cstdlib>
#include <stdexcept>

namespace vistrel::test {

QString writeTwoColourPhoto(const QString &path, QSize size, QColor left, QColor right)
{
    QImage photo(size, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), left);
    // The right half takes what the left leaves, so an odd width has no bare column: 5 pixels
    // split into 2 and 3.
    painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), right);
    painter.end();
    QDir().mkpath(QFileInfo(path).path());
    if (!photo.save(path, "JPEG", 95))
        throw std::runtime_error("cannot write the photo " + path.toStdString());
    return path;
}

int pixelsNear(const QImage &picture, QColor colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // With a tolerance of 12, magenta (255, 0, 255) accepts (243, 12, 243) but not (242,
            // 0, 255): one channel too far off is enough to leave the pixel out.
            if (std::abs(qRed(line[x]) - colour.red()) <= tolerance &&
                std::abs(qGreen(line[x]) - colour.green()) <= tolerance &&
                std::abs(qBlue(line[x]) - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void installHandler(const VistrelWindow &app, const QString &mimeType, const QString &record)
{
    // A slash would make the id a path into a subfolder, so "image/jpeg" becomes
    // "image-jpeg.desktop".
    const QString id = QString(mimeType).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".desktop");
    const QString script = app.applicationsFolder() + QStringLiteral("/record-") + id + QStringLiteral(".sh");
    QFile command(script);
    if (!command.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + script.toStdString());
    // printf repeats its format for each argument, and >> keeps the lines of earlier runs. The
    // path stands between single quotes, so it must not contain one.
    command.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record.toUtf8() + "'\n");
    command.close();
    command.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile entry(app.applicationsFolder() + QLatin1Char('/') + id);
    if (!entry.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the desktop file of " + id.toStdString());
    entry.write("[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + script.toUtf8() +
                " %u\nMimeType=" + mimeType.toUtf8() + ";\n");
    entry.close();
    QFile defaults(app.configFolder() + QStringLiteral("/mimeapps.list"));
    if (!defaults.open(QIODevice::Append))
        throw std::runtime_error("cannot write mimeapps.list");
    // The section header is written once; handlers installed later for the same app add their
    // lines under it.
    if (defaults.size() == 0)
        defaults.write("[Default Applications]\n");
    defaults.write(mimeType.toUtf8() + '=' + id.toUtf8() + '\n');
}

} // namespace vistrel::test
