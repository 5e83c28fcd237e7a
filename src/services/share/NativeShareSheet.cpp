/*
 * Holds the list of URLs being shared and passes it on by clipboard, drag, file manager or default
 * application. These routes first turn down an empty list or a bad index, then record what they
 * pass on with HandedOutFiles, and only then act. The desktop work goes through ShareActions,
 * which can be replaced in the constructor. Names, count and the files-only check are worked out
 * from the list on demand, so itemsChanged() covers them all.
 */
#include "services/share/NativeShareSheet.h"

#include "media/export/HandedOutFiles.h"
#include "services/share/DesktopShareActions.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace vistrel {

NativeShareSheet::NativeShareSheet(QObject *parent)
    : NativeShareSheet(std::make_shared<DesktopShareActions>(), parent)
{
}

NativeShareSheet::NativeShareSheet(std::shared_ptr<ShareActions> actions, QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
{
}

void NativeShareSheet::setItems(const QList<QUrl> &items)
{
    // Reset even when the list is unchanged: a sheet shown again with the same files must be able
    // to signal dismissed() again. After the comparison below, its second closing would go
    // unnoticed.
    m_dismissed = false;
    if (items == m_items)
        return;
    m_items = items;
    emit itemsChanged();
}

QStringList NativeShareSheet::fileNames() const
{
    QStringList names;
    for (const QUrl &item : m_items)
        names << (item.isLocalFile() ? item.fileName() : item.toDisplayString());
    return names;
}

bool NativeShareSheet::holdsFiles() const
{
    // An empty list gives true, so callers that need at least one file check for that separately.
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
    return data;
}

void NativeShareSheet::handOut() { HandedOutFiles::shared().record(m_items); }

bool NativeShareSheet::copyToClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || m_items.isEmpty())
        return false;
    handOut();
    QMimeData *data = fileMimeData();
    if (holdsFiles()) {
        QByteArray copiedFiles("copy");
        for (const QUrl &item : std::as_const(m_items))
            copiedFiles += '\n' + item.toEncoded();
        // What GNOME-style file managers paste as files; a web address is pasted as text.
        data->setData(QStringLiteral("x-special/gnome-copied-files"), copiedFiles);
    }
    // The clipboard takes ownership of the data here.
    clipboard->setMimeData(data);
    return true;
}

bool NativeShareSheet::dragOut(QObject *source)
{
    if (m_items.isEmpty())
        return false;
    // Recorded before the drag starts: the drop target may read the files at once.
    handOut();
    // The data's ownership passes to drag(). Without a source the sheet itself stands in as one.
    return m_actions->drag(source ? source : this, fileMimeData()) != Qt::IgnoreAction;
}

bool NativeShareSheet::showInFolder()
{
    if (m_items.isEmpty())
        return false;
    handOut();
    // Without a file manager that answers, the folders open instead. The answer may come after
    // the sheet is gone, so it holds what it needs itself.
    m_actions->showInFileManager(m_items, [actions = m_actions, items = m_items](bool answered) {
        if (answered)
            return;
        QList<QUrl> folders;
        for (const QUrl &item : items) {
            const QUrl folder = QUrl::fromLocalFile(QFileInfo(item.toLocalFile()).path());
            if (item.isLocalFile() && !folders.contains(folder))
                folders << folder;
        }
        for (const QUrl &folder : std::as_const(folders))
            actions->open(folder);
    });
    // True means that the request was made, not that a window appeared.
    return true;
}

bool NativeShareSheet::openItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return false;
    // Only the opened item is recorded, not the whole list.
    HandedOutFiles::shared().record({m_items.at(index)});
    return m_actions->open(m_items.at(index));
}

void NativeShareSheet::dismiss()
{
    if (m_dismissed)
        return;
    // Set before the signal, so a handler that calls dismiss() again does not emit a second time.
    m_dismissed = true;
    emit dismissed();
}

} // namespace vistrel
