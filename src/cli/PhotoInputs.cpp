#include "cli/PhotoInputs.h"

#include "media/FileNameBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vistrel::cli {

namespace {

void addFolder(const QString &folder, bool recursive, QStringList &photos)
{
    QDir dir(folder);
    QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : files) {
        if (!name.startsWith(QLatin1Char('.')) && hasImageSuffix(name))
            photos.append(dir.filePath(name));
    }
    if (!recursive)
        return;
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString child = dir.filePath(name);
        if (!QFileInfo(child).isSymLink()) // a link back up would never end
            addFolder(child, recursive, photos);
    }
}

void addInput(const QString &input, bool recursive, int depth, PhotoInputs &inputs)
{
    if (input.startsWith(QLatin1Char('@')) && input.size() > 1) {
        inputs.expanded = true;
        const QString listPath = input.mid(1);
        QFile list(listPath);
        if (depth > 0 || !list.open(QIODevice::ReadOnly)) {
            inputs.usageError = depth > 0 ? QStringLiteral("%1: a list cannot name another list").arg(listPath)
                                          : QStringLiteral("cannot read the list %1: %2")
                                                .arg(printableFileName(listPath), list.errorString());
            return;
        }
        for (QByteArray line : list.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.trimmed().isEmpty())
                addInput(fileNameFromBytes(line), recursive, depth + 1, inputs);
        }
        return;
    }
    const QFileInfo info(input);
    if (info.isDir()) {
        inputs.expanded = true;
        const qsizetype before = inputs.photos.size();
        addFolder(input, recursive, inputs.photos);
        if (inputs.photos.size() == before)
            inputs.errors.append(QStringLiteral("%1: no photos in this folder%2")
                                     .arg(printableFileName(input), recursive ? QString()
                                                                              : QStringLiteral(" (-r also "
                                                                                               "reads its "
                                                                                               "sub-folders)")));
        return;
    }
    inputs.photos.append(input);
}

} // namespace

bool hasImageSuffix(const QString &path)
{
    static const QStringList suffixes{"jpg", "jpeg", "jpe", "heic", "heif", "hif", "avif",
                                      "png", "webp", "tif", "tiff", "bmp",  "gif"};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

PhotoInputs expandPhotoInputs(const QStringList &arguments, bool recursive)
{
    PhotoInputs inputs;
    for (const QString &argument : arguments) {
        addInput(argument, recursive, 0, inputs);
        if (!inputs.usageError.isEmpty())
            break;
    }
    return inputs;
}

} // namespace vistrel::cli
