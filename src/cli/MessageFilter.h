#pragma once

#include <QString>

namespace vistrel::cli {

// Keeps the libraries' own messages (Qt's image readers, the desktop session)
// off standard error, where the command line prints only its own lines; --verbose lets them through.
// The media layer's report of a file or folder that cannot be written is also kept, for the thread
// that caught it, so that the failure can be told in plain words without the temporary file's name.
void installMessageFilter(bool verbose);

// Hands a failure's reason to the capture of the calling thread, when there is one.
void noteWriteFailure(const QString &reason, bool folder);

// Collects the media layer's write failures reported on the calling thread while it lives.
class WriteFailureCapture {
public:
    WriteFailureCapture();
    ~WriteFailureCapture();
    WriteFailureCapture(const WriteFailureCapture &) = delete;
    WriteFailureCapture &operator=(const WriteFailureCapture &) = delete;

    // The reason of the last failure, as the system words it ("No space left on device"); empty when none.
    QString reason() const { return m_reason; }
    // Whether it was the export folder that could not be made, rather than a file written.
    bool folderFailed() const { return m_folderFailed; }

private:
    friend void noteWriteFailure(const QString &reason, bool folder);
    QString m_reason;
    bool m_folderFailed = false;
    WriteFailureCapture *m_previous;
};

} // namespace vistrel::cli
