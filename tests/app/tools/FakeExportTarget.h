#pragma once

#include "app/tools/ExportAndWait.h"
#include "media/tools/ExportTarget.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QThread>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace vistrel::test {

// Stands in for the JPEG writer and the photo library: keeps what the tools hand over, answers
// with made-up file URLs, and holds the library's completion until the test calls it. The writer
// runs on the tools' worker: read what it kept only once the export has delivered or its pool is
// done.
struct FakeExportTarget {
    struct Write {
        QList<QImage> images;
        QString featureName;
        QThread *thread = nullptr; // the thread that wrote
        QByteArray iccProfile;     // the photo's profile as stored, for images without a colour space
    };

    std::vector<Write> writes;
    int filesLost = 0;                 // how many of the last images "could not be written"
    std::function<void()> beforeWrite; // runs on the worker first: a slow disk the test controls
    QList<QUrl> libraryFiles;
    std::function<void(bool)> libraryCompletion;

    ExportTarget target()
    {
        const auto writeFiles = [this](const QList<QImage> &images, const QString &featureName,
                                       const QByteArray &iccProfile) {
            if (beforeWrite)
                beforeWrite();
            writes.push_back({images, featureName, QThread::currentThread(), iccProfile});
            QList<QUrl> urls;
            for (qsizetype i = 0; i < images.size() - filesLost; ++i)
                urls.append(QUrl::fromLocalFile(QStringLiteral("/exports/%1/file-%2.jpg").arg(featureName).arg(i + 1)));
            return urls;
        };
        // A picture streamed from the photo's rows is kept as the image it encodes.
        const auto writeCanvas = [writeFiles](const QImage &photo, const JpegCanvas &canvas,
                                              const QString &featureName) -> std::optional<QList<QUrl>> {
            const QImage image = renderCanvas(photo, canvas);
            if (image.isNull())
                return std::nullopt;
            return writeFiles({image}, featureName, canvas.metadata.icc);
        };
        return {writeFiles,
                [this](const QList<QUrl> &files, std::function<void(bool)> completion) {
                    libraryFiles = files;
                    libraryCompletion = std::move(completion);
                },
                writeCanvas};
    }
};

// A photo whose every pixel differs from its neighbours, so that a region one pixel off shows.
inline QImage patternedPhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7 + y * 3) & 0xff, (x * 13) & 0xff, (y * 11 + x) & 0xff);
    }
    return photo;
}

} // namespace vistrel::test
