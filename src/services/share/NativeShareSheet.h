#pragma once

#include "services/share/ShareActions.h"
#include "services/share/ShareServices.h"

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
// posted. A way of passing the files on that worked records them as handed out (the services'
// HandedOutFiles), so that clearing the exports folder leaves them for the program that got them,
// and says so with handedOn(); one that did not records nothing and says why in `failure`.
class NativeShareSheet : public QObject {
    Q_OBJECT
    // Where the files handed out are recorded; set once, as the sheet is made.
    Q_PROPERTY(vistrel::ShareServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(QList<QUrl> items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(QStringList fileNames READ fileNames NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(bool holdsFiles READ holdsFiles NOTIFY itemsChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QString linkTitle READ linkTitle WRITE setLinkTitle NOTIFY messageChanged)

public:
    // What a drag out of the sheet carries beside the files, so that the app's own drop areas
    // can tell it from a drag of files from elsewhere.
    static constexpr const char *sheetDragFormat = "application/x-vistrel-share-sheet";

    // The desktop's actions; QML sets the services.
    explicit NativeShareSheet(QObject *parent = nullptr);
    NativeShareSheet(std::shared_ptr<ShareActions> actions, ShareServices *services, QObject *parent = nullptr);

    ShareServices *services() const { return m_services; }
    void setServices(ShareServices *services);

    QList<QUrl> items() const { return m_items; }
    void setItems(const QList<QUrl> &items);
    // What each item is called: a file's name, or a web address in full.
    QStringList fileNames() const;
    int count() const { return int(m_items.size()); }
    // Whether every item is a local file (exported pictures), not a web address.
    bool holdsFiles() const;
    // Why the last way of passing the files on did not work, in plain words; empty otherwise.
    QString failure() const { return m_failure; }
    // Waiting for the file manager's answer to Show in Folder.
    bool waiting() const { return m_waiting; }
    // The text handed on with a web address ("Share") and the address's title ("Vistrel"). Where
    // the other program takes rich text (a mail or a chat) it gets the message and the titled
    // link; a browser gets the link with its title (text/x-moz-url); plain text and text/uri-list
    // stay the address alone, which pastes into an address bar. Files take neither.
    QString message() const { return m_message; }
    void setMessage(const QString &message);
    QString linkTitle() const { return m_linkTitle; }
    void setLinkTitle(const QString &title);

    // Puts the files on the clipboard as text/uri-list (with plain paths as text for terminals).
    Q_INVOKABLE bool copyToClipboard();
    // Asks the file manager to show the files; without one, opens each folder that holds them.
    // Returns at once; handedOn() or `failure` follow when the file manager has answered.
    Q_INVOKABLE void showInFolder();
    // Opens one file with the default application.
    Q_INVOKABLE bool openItem(int index);
    // Drags all files out of the window from source, in posting order; true when a drop target
    // took them.
    Q_INVOKABLE bool dragOut(QObject *source);
    // The files as another program receives them: text/uri-list in posting order, the paths as
    // text, and the sheet's own mark. The caller owns it.
    QMimeData *fileMimeData() const;
    // Records the files as handed out, for a way of passing them on that is not the sheet's own
    // (sending them to a phone).
    Q_INVOKABLE void handOut();
    // The failure has been shown.
    Q_INVOKABLE void clearFailure();
    // Closing the sheet, whether after sharing or cancelling. Signals dismissed() once.
    Q_INVOKABLE void dismiss();

    // Whether a drag carries these formats because it came out of a share sheet.
    Q_INVOKABLE static bool isSheetDrag(const QStringList &formats);

signals:
    void servicesChanged();
    void itemsChanged();
    void failureChanged();
    void waitingChanged();
    void messageChanged();
    // The files went to another program; the confirmation to show, or empty when that program
    // shows it itself.
    void handedOn(const QString &confirmation);
    void dismissed();

private:
    void succeed(const QString &confirmation);
    void fail(const QString &failure);
    void setWaiting(bool waiting);
    void record(const QList<QUrl> &files) const;

    std::shared_ptr<ShareActions> m_actions;
    ShareServices *m_services = nullptr;
    QList<QUrl> m_items;
    QString m_failure;
    QString m_message;
    QString m_linkTitle;
    bool m_waiting = false;
    bool m_dismissed = false;
};

} // namespace vistrel
