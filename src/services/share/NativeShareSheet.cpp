/*
 * Passes a list of URLs to other programs through the clipboard, the file manager, the default
 * application or a drag, and reports how it went. The clipboard is used directly; the other ways
 * go through ShareActions. Success runs record() and then succeed(), which clears the old failure
 * and emits handedOn(); fail() stores a text for the sheet instead. Copy, open and drag report
 * before they return, while showInFolder() reports from a callback that may run after the sheet is
 * destroyed.
 */
#include "services/share/NativeShareSheet.h"

#include "media/export/HandedOutFiles.h"
#include "services/share/DesktopShareActions.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <algorithm>

namespace vistrel {

NativeShareSheet::NativeShareSheet(QObject *parent)
    : NativeShareSheet(std::make_shared<DesktopShareActions>(), nullptr, parent)
{
}

NativeShareSheet::NativeShareSheet(std::shared_ptr<ShareActions> actions, ShareServices *services, QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
    , m_services(services)
{
}

void NativeShareSheet::setServices(ShareServices *services)
{
    if (services == m_services)
        return;
    m_services = services;
    emit servicesChanged();
}

void NativeShareSheet::record(const QList<QUrl> &files) const
{
    // Debug builds stop here; with assertions compiled out, a sheet without services skips the
    // record and the hand-over itself goes on.
    Q_ASSERT_X(m_services, "NativeShareSheet", "made without the share services");
    if (m_services)
        m_services->handedOutFiles().record(files);
}

void NativeShareSheet::setItems(const QList<QUrl> &items)
{
    // Reset before the comparison, so that setting the same files again still clears an old
    // failure and lets dismiss() signal once more.
    m_dismissed = false;
    clearFailure();
    if (items == m_items)
        return;
    m_items = items;
    emit itemsChanged();
}

QStringList NativeShareSheet::fileNames() const
{
    QStringList names;
    // Gives one name per item in the same order, which openItem() relies on when it looks up a
    // name by the item's index.
    for (const QUrl &item : m_items)
        names << (item.isLocalFile() ? item.fileName() : item.toDisplayString());
    return names;
}

bool NativeShareSheet::holdsFiles() const
{
    // An empty list also counts as holding files, so callers for whom that matters test m_items
    // first.
    return std::all_of(m_items.cbegin(), m_items.cend(), [](const QUrl &item) { return item.isLocalFile(); });
}

QMimeData *NativeShareSheet::fileMimeData() const
{
    auto *data = new QMimeData;
    data->setUrls(m_items);
    QStringList paths;
    for (const QUrl &item : m_items)
        paths << (item.isLocalFile() ? item.toLocalFile() : item.toString());
    data->setText(paths.join(QLatin1Char('\n')));
    // The rich forms need exactly one item, a web address, and a message or a title to go with it.
    if (m_items.size() == 1 && !holdsFiles() && !(m_message.isEmpty() && m_linkTitle.isEmpty())) {
        const QString address = m_items.constFirst().toString(QUrl::FullyEncoded);
        const QString title = m_linkTitle.isEmpty() ? address : m_linkTitle;
        // Both values go in with one arg() call, so a percent sequence in the encoded address,
        // such as %20, is not taken for a placeholder.
        QString html = QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), title.toHtmlEscaped());
        if (!m_message.isEmpty())
            html.prepend(m_message.toHtmlEscaped() + QLatin1Char(' '));
        data->setHtml(html);
        // The address and its title, as browsers hand links to each other (UTF-16).
        const QString mozUrl = address + QLatin1Char('\n') + title;
        // Two bytes per UTF-16 unit in the machine's byte order, without a terminating zero: 30
        // units give 60 bytes.
        data->setData(QStringLiteral("text/x-moz-url"),
                      QByteArray(reinterpret_cast<const char *>(mozUrl.utf16()), mozUrl.size() * 2));
    }
    data->setData(QLatin1String(sheetDragFormat), QByteArray("1"));
    return data;
}

void NativeShareSheet::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    emit messageChanged();
}

void NativeShareSheet::setLinkTitle(const QString &title)
{
    if (title == m_linkTitle)
        return;
    m_linkTitle = title;
    emit messageChanged();
}

bool NativeShareSheet::isSheetDrag(const QStringList &formats)
{
    return formats.contains(QLatin1String(sheetDragFormat));
}

void NativeShareSheet::handOut() { record(m_items); }

void NativeShareSheet::succeed(const QString &confirmation)
{
    // Cleared before the signal, so a handler of handedOn() already sees an empty failure.
    clearFailure();
    emit handedOn(confirmation);
}

void NativeShareSheet::fail(const QString &failure)
{
    m_failure = failure;
    emit failureChanged();
}

void NativeShareSheet::clearFailure()
{
    if (m_failure.isEmpty())
        return;
    m_failure.clear();
    emit failureChanged();
}

void NativeShareSheet::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    emit waitingChanged();
}

bool NativeShareSheet::copyToClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // An empty list returns false without setting a failure text.
    if (m_items.isEmpty())
        return false;
    if (!clipboard) {
        fail(tr("The clipboard cannot be reached."));
        return false;
    }
    QMimeData *data = fileMimeData();
    // The mark is for drags only; clipboard contents must not pass for a drag out of the sheet.
    data->removeFormat(QLatin1String(sheetDragFormat));
    if (holdsFiles()) {
        // The operation comes first, then one encoded URL per line with no newline at the end: two
        // files give three lines.
        QByteArray copiedFiles("copy");
        for (const QUrl &item : std::as_const(m_items))
            copiedFiles += '\n' + item.toEncoded();
        // What GNOME-style file managers paste as files; a web address is pasted as text.
        data->setData(QStringLiteral("x-special/gnome-copied-files"), copiedFiles);
    }
    // The clipboard takes ownership of data here, so it must not be changed or deleted afterwards.
    clipboard->setMimeData(data);
    handOut();
    if (!holdsFiles())
        succeed(tr("Copied the link"));
    else if (m_items.size() == 1)
        succeed(tr("Copied 1 file"));
    else
        succeed(tr("Copied %n files", nullptr, int(m_items.size())));
    return true;
}

bool NativeShareSheet::dragOut(QObject *source)
{
    if (m_items.isEmpty())
        return false;
    clearFailure();
    // Recorded only once a drop target took the files: a drag dropped nowhere, cancelled, or
    // dropped back onto this window hands nothing out. Nothing clears the exports folder while
    // the drag runs.
    if (m_actions->drag(source ? source : this, fileMimeData()) == Qt::IgnoreAction) {
        fail(tr("No program took the files. Drop them onto a browser's upload area or into a folder."));
        return false;
    }
    handOut();
    succeed(QString());
    return true;
}

void NativeShareSheet::showInFolder()
{
    // While one request is unanswered, another is ignored.
    if (m_items.isEmpty() || m_waiting)
        return;
    clearFailure();
    // Set before the request: an answer that arrived inside the call would otherwise be
    // overwritten, leaving the sheet waiting for good.
    setWaiting(true);
    // The answer may come after the sheet is gone, so it holds what it needs itself; without a
    // file manager that answers, the folders open instead.
    // The list outlives every sheet: the composition keeps it for the whole run.
    HandedOutFiles *handedOut = m_services ? &m_services->handedOutFiles() : nullptr;
    // The items are copied, so the fallback and the record concern the files asked about even if
    // setItems() has run since.
    m_actions->showInFileManager(m_items, [sheet = QPointer<NativeShareSheet>(this), actions = m_actions,
                                           items = m_items, handedOut](bool answered) {
        bool shown = answered;
        if (!shown) {
            QList<QUrl> folders;
            for (const QUrl &item : items) {
                // Each folder is opened once: two files in one folder and a third in another open
                // two folders.
                const QUrl folder = QUrl::fromLocalFile(QFileInfo(item.toLocalFile()).path());
                if (item.isLocalFile() && !folders.contains(folder))
                    folders << folder;
            }
            // A list of web addresses yields no folder and so counts as not shown.
            shown = !folders.isEmpty();
            // The call to open() stands left of the &&, so the remaining folders are still tried
            // after one fails; a single failure makes the whole result false.
            for (const QUrl &folder : std::as_const(folders))
                shown = actions->open(folder) && shown;
        }
        // Recorded before the sheet is checked, so closing the sheet early does not lose the
        // record.
        if (shown && handedOut)
            handedOut->record(items);
        if (!sheet)
            return;
        sheet->setWaiting(false);
        if (shown)
            sheet->succeed(QString());
        else
            sheet->fail(tr("No file manager is installed to show the files."));
    });
}

bool NativeShareSheet::openItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return false;
    clearFailure();
    const QUrl item = m_items.at(index);
    if (!m_actions->open(item)) {
        fail(tr("No application is installed to open %1.").arg(fileNames().at(index)));
        return false;
    }
    // Just the opened item is recorded, not the whole list.
    record({item});
    succeed(QString());
    return true;
}

void NativeShareSheet::dismiss()
{
    if (m_dismissed)
        return;
    // Set before the signal, so a handler that calls dismiss() again returns at once.
    m_dismissed = true;
    emit dismissed();
}

} // namespace vistrel
