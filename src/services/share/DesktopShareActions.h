#pragma once

#include "services/share/ShareActions.h"

namespace vistrel {

// The freedesktop file manager over D-Bus (org.freedesktop.FileManager1.ShowItems),
// QDesktopServices for opening what the desktop's MIME associations say it can, QDrag for
// dragging out.
class DesktopShareActions final : public ShareActions {
public:
    void showInFileManager(const QList<QUrl> &files, std::function<void(bool answered)> answered) override;
    bool open(const QUrl &url) override;
    Qt::DropAction drag(QObject *source, QMimeData *data) override;
};

} // namespace vistrel
