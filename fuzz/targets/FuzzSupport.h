#pragma once
// What every fuzzing target shares: one Qt application for the life of the process, Qt's own
// warnings silenced (a damaged file makes its readers talk on every run), the input as a
// QByteArray over the fuzzer's buffer, so that a read past its end is caught, and as a file.

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>

namespace vistrel::fuzz {

inline void startQt()
{
    static QGuiApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        static int argc = 1;
        static char name[] = "vistrel-fuzz";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
}

inline QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input written to a file of the process's own (the same one for every input), open for
// reading: for the readers that read a file in parts. The caller closes it.
inline int openedFileOf(const QByteArray &bytes)
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("photo"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    return fd;
}

// Small enough that a header claiming a large picture decodes in milliseconds, large enough for
// every path of the decoders (DCT scaling, huge-page buffers start at 16 MB).
inline constexpr qint64 fuzzPixelLimit = 4096 * 4096;

} // namespace vistrel::fuzz
