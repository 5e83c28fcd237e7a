#pragma once

#include <QString>

#include <optional>

namespace vistrel {

// The per-user temporary folder ($XDG_CACHE_HOME/vistrel/tmp, mode 0700). Shared /tmp paths are
// never used: another user could pre-create or link names there.
struct PrivateTempFolder {
    // The folder's path whether or not it exists yet.
    static QString path();

    // Makes the folder when missing and checks it: a real folder (not a symlink), owned by this
    // user, mode 0700 (tightened when looser). Empty with errorCode (an errno value) and
    // errorText set when it cannot be had.
    static std::optional<QString> ensure(int *errorCode = nullptr, QString *errorText = nullptr);
};

} // namespace vistrel
