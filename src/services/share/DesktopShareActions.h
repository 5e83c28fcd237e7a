#pragma once

#include "services/share/ShareActions.h"

namespace vistrel {

// The freedesktop file manager over D-Bus (org.freedesktop.FileManager1.ShowItems) and
// QDesktopServices for opening.
class DesktopShareActions final : public ShareActions {
public:
    bool showInFileManager(const QList<QUrl> &files) override;
    bool open(const QUrl &url) override;
};

} // namespace vistrel
