/*
 * Picks one photo by probing the desktop portal first and building a Qt widget dialog only when
 * the probe or the portal itself fails. choose() stores the parent window and the start folder,
 * then returns; the rest happens in handlers of the portal's or the dialog's signals. m_open spans
 * the whole request, from before the probe until a pick, a cancel or a failure with nothing left
 * to try, and blocks a second request meanwhile. Both routes read the same stored window and
 * folder and report through chosen().
 */
#include "app/tools/photo/PhotoFileChooser.h"

#include "app/tools/photo/ImageFileTypes.h"
#include "services/portal/FileChooserPortal.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QPalette>
#include <QQuickWindow>
#include <QScreen>
#include <QTreeView>
#include <QWindow>

namespace vistrel {
namespace {

Q_LOGGING_CATEGORY(lcChooser, "vistrel.chooser")

// Big enough for the names, sizes and dates side by side; never beyond the screen.
QSize dialogSize(const QWindow *window)
{
    // The floor is applied last, so it wins over the 90% limit: an available area of 500 x 380
    // first gives 450 x 342, then 480 x 360.
    QSize size(900, 620);
    if (const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    return size.expandedTo(QSize(480, 360));
}

QPalette appPalette(const QColor &window, const QColor &base, const QColor &text, const QColor &accent)
{
    QPalette palette;
    // One unset colour gives up the whole set, since mixing app colours with default ones could
    // leave text unreadable.
    if (!window.isValid() || !base.isValid() || !text.isValid() || !accent.isValid())
        return palette;
    QColor faded = text;
    faded.setAlphaF(0.4);
    // Black or white, whichever reads better on the accent: pure blue has a gray value of 39 and
    // gets white, while (255, 200, 0) has 187 and gets black.
    const QColor onAccent = qGray(accent.rgb()) > 150 ? QColor(Qt::black) : QColor(Qt::white);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor &foreground = group == QPalette::Disabled ? faded : text;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, window);
        palette.setColor(group, QPalette::Button, base);
        palette.setColor(group, QPalette::WindowText, foreground);
        palette.setColor(group, QPalette::Text, foreground);
        palette.setColor(group, QPalette::ButtonText, foreground);
        palette.setColor(group, QPalette::PlaceholderText, faded);
        palette.setColor(group, QPalette::Highlight, accent);
        palette.setColor(group, QPalette::HighlightedText, onAccent);
        palette.setColor(group, QPalette::ToolTipBase, base);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::Link, accent);
    }
    return palette;
}

QList<FileChooserFilter> chooserFilters()
{
    QStringList globs;
    // Each suffix goes in as listed and in upper case, so that a case-sensitive match still finds
    // names such as "A.JPG".
    for (const QString &suffix : ImageFileTypes::suffixes())
        globs << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    return {{QObject::tr("Images"), globs, ImageFileTypes::mimeTypes()},
            {QObject::tr("All files"), {QStringLiteral("*")}, {}}};
}

// How the portal names the window the chooser belongs to.
QString portalWindowName(const QWindow *window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    // The id is written in hexadecimal without a 0x prefix: 255 becomes "x11:ff".
    return QStringLiteral("x11:") + QString::number(window->winId(), 16);
}

} // namespace

PhotoFileChooser::PhotoFileChooser(QObject *parent)
    : QObject(parent)
{
}

PhotoFileChooser::~PhotoFileChooser()
{
    // The dialog has no parent to delete it; the QPointer is null if it has already deleted
    // itself.
    if (m_dialog)
        m_dialog->deleteLater();
}

QString PhotoFileChooser::startFolder(const QUrl &folder)
{
    const QString path = folder.isLocalFile() ? folder.toLocalFile() : QString();
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return QDir::cleanPath(path);
    return QDir::homePath();
}

void PhotoFileChooser::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    emit openChanged();
}

void PhotoFileChooser::choose(QQuickWindow *window, const QUrl &folder)
{
    if (m_open)
        return;
    m_window = window;
    m_folder = startFolder(folder);
    // Set before the probe, because the probed handler ignores an answer that arrives while m_open
    // is false.
    setOpen(true);
    // The portal is made and connected once, then reused; connecting on each call would run every
    // handler several times.
    if (!m_portal) {
        m_portal = new FileChooserPortal(this);
        connect(m_portal, &FileChooserPortal::probed, this, [this](bool available) {
            if (!m_open || m_portal->isOpen() || m_dialog)
                return;
            if (available)
                chooseWithPortal();
            else
                chooseWithDialog();
        });
        connect(m_portal, &FileChooserPortal::chosen, this, [this](const QList<QUrl> &files) {
            // Cleared before chosen() is emitted, so a receiver can call choose() again straight
            // away.
            setOpen(false);
            if (files.constFirst().isLocalFile())
                emit chosen(files.constFirst());
            else
                qCWarning(lcChooser) << "the chooser gave a file that is not on this machine:" << files.constFirst();
        });
        connect(m_portal, &FileChooserPortal::cancelled, this, [this] { setOpen(false); });
        // A portal that cannot show its chooser leaves Qt's.
        connect(m_portal, &FileChooserPortal::failed, this, [this](const QString &reason) {
            // m_open stays true through the switch to Qt's dialog, so the request carries on as
            // the same one.
            qCWarning(lcChooser) << "the desktop's file chooser failed:" << reason;
            chooseWithDialog();
        });
    }
    m_portal->probe();
}

void PhotoFileChooser::chooseWithPortal()
{
    FileChooserRequest request;
    request.parentWindow = portalWindowName(m_window);
    request.title = tr("Open Photo");
    request.filters = chooserFilters();
    request.folder = m_folder;
    m_portal->openFile(request);
}

void PhotoFileChooser::chooseWithDialog()
{
    // QFileDialog is a widget, and widgets cannot be created under a plain QGuiApplication.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(lcChooser) << "Qt's file dialog needs a QApplication";
        setOpen(false);
        return;
    }
    auto *dialog = new QFileDialog(nullptr, tr("Open Photo"), m_folder);
    m_dialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(ImageFileTypes::nameFilters());
    dialog->setPalette(appPalette(m_windowColor, m_baseColor, m_textColor, m_accentColor));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(dialogSize(m_window));
    // The detail view's name takes the room the size, type and date do not need.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call for all columns, which would otherwise reset the name column too.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // A window of its own that the window manager keeps above the app's and centres on it.
    dialog->winId();
    // The winId() call creates the native window; before it, windowHandle() would be null as the
    // dialog is not shown yet.
    if (QWindow *handle = dialog->windowHandle(); handle && m_window)
        handle->setTransientParent(m_window);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString &file) { emit chosen(QUrl::fromLocalFile(file)); });
    // Emitted for a pick and a cancel alike, so m_open is reset either way.
    connect(dialog, &QDialog::finished, this, [this] { setOpen(false); });
    dialog->open();
}

} // namespace vistrel
