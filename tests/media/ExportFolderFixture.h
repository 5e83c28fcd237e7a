#pragma once

#include "media/export/ExportFolders.h"
#include "media/export/ExportPipeline.h"

#include "support/RecordingAnalytics.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel::test {

// Each test gets its own cache folder (so its own private temporary folder and exports root) and
// records the analytics reports.
class ExportFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("cache"))));
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", m_savedCache); }

    QString cacheHome() const { return m_home.filePath(QStringLiteral("cache")); }
    QString outside() const { return m_home.filePath(QStringLiteral("outside")); }
    static void writeFile(const QString &path, const QByteArray &bytes = "keep me")
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // How many files lie in the folder and its subfolders, hidden ones included.
    static int filesIn(const QString &folder)
    {
        int count = 0;
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next())
            ++count;
        return count;
    }

    // Records what the app would send; the writer itself sends nothing.
    ScopedRecordingAnalytics m_analytics;

private:
    QTemporaryDir m_home;
    QByteArray m_savedCache;
};

// The export pipeline as these tests drive it: a source, a plan, into a new folder of the feature
// (or the given one), encoded as the sink's options say.
inline ExportResult exportFrom(ExportSource source, ExportPlan plan, const QString &featureName,
                               const QString &folder = {}, JpegSinkOptions sink = {})
{
    return writeExport({std::move(source), std::move(plan), std::move(sink)}, {featureName, folder});
}

// Pictures side by side in one image (top-aligned, on white), and where each lies: a source whose
// regions are those pictures. The image has alpha when one of them has.
struct SideBySide {
    QImage image;
    QList<QRect> regions;
};

inline SideBySide sideBySide(const QList<QImage> &pictures)
{
    int width = 0, height = 0;
    bool alpha = false;
    for (const QImage &picture : pictures) {
        width += picture.width();
        height = std::max(height, picture.height());
        alpha = alpha || picture.hasAlphaChannel();
    }
    SideBySide result{QImage(width, height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32), {}};
    result.image.fill(Qt::white);
    QPainter painter(&result.image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    int x = 0;
    for (const QImage &picture : pictures) {
        painter.drawImage(x, 0, picture);
        result.regions.append(QRect(QPoint(x, 0), picture.size()));
        x += picture.width();
    }
    return result;
}

// Each picture a file of one export, in list order: their image as the source, their regions as the plan.
inline ExportResult exportPictures(const QList<QImage> &pictures, const QString &featureName,
                                   const QString &folder = {}, JpegSinkOptions sink = {})
{
    const SideBySide source = sideBySide(pictures);
    return exportFrom(ImageSource{source.image, {}}, ExportPlan::regions(source.regions), featureName, folder,
                      std::move(sink));
}

} // namespace vistrel::test
