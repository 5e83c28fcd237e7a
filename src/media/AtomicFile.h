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

// The same write for bytes that come in pieces: open() makes the temporary file, append() adds to
// it, commit() syncs it and renames it into place. A writer destroyed before its commit removes
// the temporary file, so a write given up leaves nothing behind.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // The create stage's failure, or done.
    AtomicWriteResult open(const QString &path);
    // False once a write failed (commit then reports it).
    bool append(const char *data, qsizetype size);
    // Writes over bytes already appended, at `offset` from the start; false as append.
    bool overwrite(qint64 offset, const char *data, qsizetype size);
    AtomicWriteResult commit(bool noReplace = false);

private:
    void abandon();

    QString m_path;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_error = 0;
    qint64 m_written = 0;
    qint64 m_writebackFrom = 0; // bytes before this one are on their way to the disk
};

// Moves a file to a new name in the same file system without ever replacing an existing one.
// Returns 0 or an errno value (EEXIST when the name is taken).
int renameNoReplace(const QString &from, const QString &to);

// Makes the folder's entries durable.
void syncFolder(const QString &folder);

} // namespace vistrel
