#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QFileDialog;

namespace vistrel {

class FileChooserPortal;

// The window's way to pick one photo file: the desktop's own chooser through the XDG portal where
// the session has one (KDE, GNOME), else Qt's file dialog as a window of its own beside the app's,
// in the app's colours. It starts in the folder it is given (the last one a photo came from, or
// Pictures) and shows the images the tools open, then every file. chosen() follows a pick; a
// cancelled or failed chooser changes nothing.
class PhotoFileChooser : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    // The app's colours for Qt's dialog: the window, the fields, the text and the accent.
    Q_PROPERTY(QColor windowColor MEMBER m_windowColor)
    Q_PROPERTY(QColor baseColor MEMBER m_baseColor)
    Q_PROPERTY(QColor textColor MEMBER m_textColor)
    Q_PROPERTY(QColor accentColor MEMBER m_accentColor)

public:
    explicit PhotoFileChooser(QObject *parent = nullptr);
    ~PhotoFileChooser() override;

    bool isOpen() const { return m_open; }

    // Shows the chooser over window, starting in folder (a local folder URL; a missing folder
    // starts in the home folder). Nothing happens while one is open.
    Q_INVOKABLE void choose(QQuickWindow *window, const QUrl &folder);

    // The folder a chooser starts in for this request: the folder if it exists, else the home folder.
    static QString startFolder(const QUrl &folder);

signals:
    void openChanged();
    void chosen(const QUrl &file);

private:
    void chooseWithPortal();
    void chooseWithDialog();
    void setOpen(bool open);

    FileChooserPortal *m_portal = nullptr;
    QPointer<QQuickWindow> m_window;
    QPointer<QFileDialog> m_dialog;
    QString m_folder;
    bool m_open = false;
    QColor m_windowColor;
    QColor m_baseColor;
    QColor m_textColor;
    QColor m_accentColor;
};

} // namespace vistrel
