#pragma once
// What every fuzzing target shares: one Qt application for the life of the process, Qt's own
// warnings silenced (a damaged file makes its readers talk on every run), and the input as a
// QByteArray over the fuzzer's buffer, so that a read past its end is caught.

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

// Small enough that a header claiming a large picture decodes in milliseconds, large enough for
// every path of the decoders (DCT scaling, huge-page buffers start at 16 MB).
inline constexpr qint64 fuzzPixelLimit = 4096 * 4096;

} // namespace vistrel::fuzz
