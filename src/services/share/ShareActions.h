#pragma once

#include <QList>
#include <QUrl>
#include <Qt>

#include <functional>

class QMimeData;
class QObject;

namespace vistrel {

// What the desktop does for the share sheet's buttons; tests put a recorder in its place.
class ShareActions {
public:
    virtual ~ShareActions() = default;
    // Asks the file manager to show these files selected, without waiting for it; answered
    // follows on this thread, false when no file manager took the request.
    virtual void showInFileManager(const QList<QUrl> &files, std::function<void(bool answered)> answered) = 0;
    // Opens a file or folder with the user's default application; false when no installed
    // application handles it or none could be started.
    virtual bool open(const QUrl &url) = 0;
    // Drags the data out of the window from source (taking ownership of the data) until the
    // user drops or cancels; the action the drop target took, Qt::IgnoreAction when none.
    virtual Qt::DropAction drag(QObject *source, QMimeData *data) = 0;
};

} // namespace vistrel
