#include "cli/MessageFilter.h"

#include "media/FileNameBytes.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>

namespace vistrel::cli {

namespace {

std::atomic<bool> showLibraryMessages{false};
QtMessageHandler previousHandler = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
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

void installMessageFilter(bool verbose)
{
    showLibraryMessages = verbose;
    // Installed once: a second installation would store filter as its own previousHandler, and a
    // shown message would recurse without end.
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(filter);
        return true;
    }();
    (void)installed;
}

} // namespace vistrel::cli
