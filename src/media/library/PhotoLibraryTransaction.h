#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

namespace vistrel {

// Adds files to a library folder as new photos, all of them or none: every file is first copied
// into a staging folder inside the library, then moved to a new name, in list order, without ever
// replacing an existing file. Any failure takes back what was placed. Before the first move the
// staging folder gets a journal of the new names, so that a save killed while it moves the files
// is completed by the next one (recover), and one killed before that leaves nothing.
class PhotoLibraryTransaction {
public:
    struct Result {
        bool success = false;
        int errorCode = 0; // errno value, 0 on success
        QString errorText;
        QStringList added; // paths of the new photos, in list order
    };

    explicit PhotoLibraryTransaction(QString libraryFolder)
        : m_library(std::move(libraryFolder))
    {
    }

    // The names are stamped with `now`, or the first millisecond after it that no name of the set
    // is taken in.
    Result add(const QList<QUrl> &files, const QDateTime &now = QDateTime::currentDateTime()) const;

    // Settles what saves killed part-way left in the library folder: a set whose journal was
    // written is completed, anything else staged is removed. Staging folders of saves still
    // running (in any process) are left alone. add() does this first.
    static void recover(const QString &libraryFolder);

    // The names of one transaction: a time stamp and the position, zero-padded, so they sort in list order.
    static QString photoName(const QString &stamp, int position, int count, const QString &suffix);

private:
    QString m_library;
};

} // namespace vistrel
