#pragma once

#include <QByteArray>
#include <QString>

namespace vistrel {

// How a write into place ended. errorCode is an errno value; stage says how far it got.
struct AtomicWriteResult {
    enum class Stage { done, create, write };
    Stage stage = Stage::done;
    int errorCode = 0;
    QString errorText;
    bool ok() const { return stage == Stage::done; }
};

// Writes the bytes under a temporary name in the destination's folder, syncs them, renames the
// file into place and syncs the folder, so that a reader never sees a partial file and a failed
// write leaves nothing behind. With noReplace an existing file is never replaced (EEXIST).
AtomicWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, bool noReplace = false);

// Moves a file to a new name in the same file system without ever replacing an existing one.
// Returns 0 or an errno value (EEXIST when the name is taken).
int renameNoReplace(const QString &from, const QString &to);

// Makes the folder's entries durable.
void syncFolder(const QString &folder);

} // namespace vistrel
