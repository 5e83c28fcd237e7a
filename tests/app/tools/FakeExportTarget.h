#pragma once

#include "app/tools/ExportAndWait.h"
#include "media/export/PictureRows.h"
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

// Stands in for the JPEG writer and the photo library: keeps what the tools hand over (each picture
// as the image the encoders would read), answers with made-up file URLs, and holds the library's
// completion until the test calls it. The writer runs on the tools' worker: read what it kept only
// once the export has delivered or its pool is done.
struct FakeExportTarget {
    struct Write {
        QList<QImage> images;
        QString featureName;
        QThread *thread = nullptr; // the thread that wrote
        QByteArray iccProfile;     // the photo's profile as stored, for images without a colour space
        bool gainMap = false;      // the files keep a gain map (an HDR photo's)
    };

    std::vector<Write> writes;
    int filesLost = 0;                 // how many of the last images "could not be written"
    QList<ExportReport> reports;       // what the writer says of them
    std::function<void()> beforeWrite; // runs on the worker first: a slow disk the test controls
    QList<QUrl> libraryFiles;
    std::function<void(bool)> libraryCompletion;

    ExportTarget target()
    {
        const auto write = [this](const ExportJob &job, const ExportDestination &destination) {
            if (beforeWrite)
                beforeWrite();
            // The tools export from pixels in memory.
            const ImageSource &source = std::get<ImageSource>(job.source);
            QList<QImage> images;
            for (const ExportPicture &picture : job.plan.pictures)
                images.append(renderPicture(source.image, picture, source.iccProfile));
            writes.push_back({images, destination.featureName, QThread::currentThread(), source.iccProfile,
                              job.sink.gainMap.has_value()});
            ExportResult result;
            for (qsizetype i = 0; i < images.size() - filesLost; ++i)
                result.files.append(QUrl::fromLocalFile(
                    QStringLiteral("/exports/%1/file-%2.jpg").arg(destination.featureName).arg(i + 1)));
            result.status = filesLost > 0 ? ExportResult::Status::failed : ExportResult::Status::written;
            result.reports = reports;
            return result;
        };
        return {write, [this](const QList<QUrl> &files, std::function<void(bool)> completion) {
                    libraryFiles = files;
                    libraryCompletion = std::move(completion);
                }};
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
