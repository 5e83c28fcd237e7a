#include "cli/MessageFilter.h"

#include "media/FileNameBytes.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace vistrel::cli {

namespace {

std::atomic<bool> showLibraryMessages{false};
QtMessageHandler previousHandler = nullptr;
thread_local WriteFailureCapture *currentCapture = nullptr;

// The media layer words a failed write "... , error=DESCRIPTION".
QString reasonOf(const QString &message)
{
    const qsizetype at = message.lastIndexOf(QStringLiteral(", error="));
    return at < 0 ? QString() : message.mid(at + 8).trimmed();
}

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && std::strcmp(context.category, "vistrel.media") == 0 && type >= QtCriticalMsg) {
        if (const QString reason = reasonOf(message); !reason.isEmpty())
            noteWriteFailure(reason, message.contains(QLatin1String("export directory")));
    }
    if (!showLibraryMessages)
        return;
    // The libraries quote what they read (a chunk's name, a tag's text): made printable too.
    const QString shown = printableFileName(message);
    if (previousHandler)
        previousHandler(type, context, shown);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, shown)));
}

} // namespace

void noteWriteFailure(const QString &reason, bool folder)
{
    if (currentCapture) {
        currentCapture->m_reason = reason;
        currentCapture->m_folderFailed = folder;
    }
}

void installMessageFilter(bool verbose)
{
    showLibraryMessages = verbose;
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(filter);
        return true;
    }();
    (void)installed;
}

WriteFailureCapture::WriteFailureCapture()
    : m_previous(currentCapture)
{
    currentCapture = this;
}

WriteFailureCapture::~WriteFailureCapture() { currentCapture = m_previous; }

} // namespace vistrel::cli
