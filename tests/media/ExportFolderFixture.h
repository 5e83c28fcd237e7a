#pragma once

#include "media/export/ExportWriter.h"

#include "support/RecordingAnalytics.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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

    ScopedRecordingAnalytics m_analytics;

private:
    QTemporaryDir m_home;
    QByteArray m_savedCache;
};

} // namespace vistrel::test
