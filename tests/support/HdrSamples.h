#pragma once
// The HDR gain-map photos the tests read and the independent readers they check them with: real
// files with their licences, kept beside the project (../shared/testdata/hdr, ../shared/tools/hdr)
// and never copied into it. Their folder is written by the build into a source of its own
// (tests/CMakeLists.txt), as the command-line tests' program paths are.

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vistrel::test {

extern const char *const hdrSampleFolder;
extern const char *const hdrToolFolder;

// The path of a sample. A missing folder or file fails the test that asks, saying where it was looked for.
inline QString hdrSample(const char *name)
{
    const QString path = QDir(QString::fromUtf8(hdrSampleFolder)).filePath(QString::fromUtf8(name));
    if (!QFileInfo(path).isFile())
        ADD_FAILURE() << "the HDR sample " << name << " is not at " << path.toStdString()
                      << ": the samples are read from ../shared/testdata/hdr beside the project";
    return path;
}

inline QString hdrTool(const char *name)
{
    return QDir(QString::fromUtf8(hdrToolFolder)).filePath(QString::fromUtf8(name));
}

// What a program wrote to its standard output; a program that cannot start or fails fails the test.
inline QByteArray programOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed: " << process.errorString().toStdString() << "\n"
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// exiftool's reading of a file (-n: numbers as numbers), tags named by their group ("Apple:HDRHeadroom";
// with EMBEDDED, the MPF pictures' too, as "Doc2:XMP-hdrgm:GainMapMax").
inline QJsonObject exiftoolRead(const QString &path, bool embedded = false)
{
    const QStringList arguments =
        embedded ? QStringList{"-j", "-n", "-ee", "-G3:1", path} : QStringList{"-j", "-n", "-G1", path};
    return QJsonDocument::fromJson(programOutput(QStringLiteral("exiftool"), arguments)).array().at(0).toObject();
}

} // namespace vistrel::test
