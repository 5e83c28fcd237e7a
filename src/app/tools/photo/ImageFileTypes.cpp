/*
 * Decides by name alone which files count as images: isOpenableUrl asks localPath for a path and
 * looks its suffix up in the list that also feeds the dialog's filters, so both accept the same
 * suffixes.
 */
#include "app/tools/photo/ImageFileTypes.h"

#include <QFileInfo>
#include <QObject>

namespace vistrel::ImageFileTypes {

const QStringList &suffixes()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QStringList list{"jpg",  "jpeg", "jpe",  "jfif", "heic", "heif", "hif",
                                  "avif", "png",  "webp", "tif",  "tiff", "bmp",  "gif"};
    return list;
}

const QStringList &mimeTypes()
{
    static const QStringList list{"image/jpeg", "image/heic", "image/heif", "image/avif", "image/png",
                                  "image/webp", "image/tiff", "image/bmp",  "image/gif"};
    return list;
}

QStringList nameFilters()
{
    QStringList patterns;
    for (const QString &suffix : suffixes())
        patterns.append(QStringLiteral("*.") + suffix);
    // The same names as the portal's filters (PhotoFileChooser), in the window's language.
    return {QObject::tr("Images") + QStringLiteral(" (%1)").arg(patterns.join(QLatin1Char(' '))),
            QObject::tr("All files") + QStringLiteral(" (*)")};
}

QString localPath(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    // A plain path parsed as a URL has no scheme.
    if (url.scheme().isEmpty())
        return url.toString(QUrl::PreferLocalFile);
    return {};
}

bool isOpenableUrl(const QUrl &url)
{
    const QString path = localPath(url);
    // Lower-cased to match the list: "trip.old.JPG" gives "jpg" and passes.
    return !path.isEmpty() && suffixes().contains(QFileInfo(path).suffix().toLower());
}

} // namespace vistrel::ImageFileTypes
