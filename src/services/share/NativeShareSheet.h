#pragma once

#include "services/share/ShareActions.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class QMimeData;

namespace vistrel {

// The share sheet's model: the exported files in the order the tool wants them posted, the
// desktop's ways of passing them on (copy, show in the file manager, open, drag out), and the
// dismissal that tells the screen the sheet has closed. It never says whether anything was
// shared. Every way of passing the files on records them as handed out (HandedOutFiles), so that
// clearing the exports folder leaves them for the program that got them.
class NativeShareSheet : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<QUrl> items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(QStringList fileNames READ fileNames NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(bool holdsFiles READ holdsFiles NOTIFY itemsChanged)

public:
    explicit NativeShareSheet(QObject *parent = nullptr);
    NativeShareSheet(std::shared_ptr<ShareActions> actions, QObject *parent = nullptr);

    QList<QUrl> items() const { return m_items; }
    void setItems(const QList<QUrl> &items);
    // What each item is called: a file's name, or a web address in full.
    QStringList fileNames() const;
    int count() const { return int(m_items.size()); }
    // Whether every item is a local file (exported pictures), not a web address.
    bool holdsFiles() const;

    // Puts the files on the clipboard as text/uri-list (with plain paths as text for terminals).
    Q_INVOKABLE bool copyToClipboard();
    // Shows the files in the file manager; without one, opens each folder that holds them. The
    // request goes out at once, the file manager's answer is not waited for.
    Q_INVOKABLE bool showInFolder();
    // Opens one file with the default application.
    Q_INVOKABLE bool openItem(int index);
    // Drags all files out of the window from source, in posting order; true when a drop target
    // took them.
    Q_INVOKABLE bool dragOut(QObject *source);
    // The files as another program receives them: text/uri-list in posting order, and the paths
    // as text. The caller owns it.
    QMimeData *fileMimeData() const;
    // Records the files as handed out, for a way of passing them on that is not the sheet's own
    // (sending them to a phone).
    Q_INVOKABLE void handOut();
    // Closing the sheet, whether after sharing or cancelling. Signals dismissed() once.
    Q_INVOKABLE void dismiss();

signals:
    void itemsChanged();
    void dismissed();

private:
    std::shared_ptr<ShareActions> m_actions;
    QList<QUrl> m_items;
    bool m_dismissed = false;
};

} // namespace vistrel
