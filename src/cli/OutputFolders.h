#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vistrel::cli {

// "tile-3.jpg"; "slide-03.jpg" when the run writes ten files or more, so that every name of the
// run has the same width and sorts in posting order.
QString numberedFileName(const QString &prefix, int position, int count);

// Whether the name is one the tool writes with that prefix ("tile-7.jpg", "tile-07.jpg"), or the
// part file left while one is put in place.
bool isOwnOutputName(const QString &name, const QString &prefix);

// The folder names of several photos in one --out folder: their file stems, "-2", "-3"... added
// to repeats.
QStringList photoFolderNames(const QStringList &photos);

// Without --out: a folder in `parent` named after the photo and the tool ("IMG_0001-grid"), or
// with "-2", "-3"... when that name is taken on disk or in `taken`.
QString newPhotoFolder(const QString &parent, const QString &photo, const QString &tool, const QStringList &taken);

// "no space left on device": an errno value as the command line words it.
QString plainSystemError(int code);

struct PlacedFile {
    QString path;
    QSize size;
};

// Puts the staged files into `folder` under their numbered names, each replacing a file of that
// name atomically. `fresh`: the folder must not exist yet and is made (otherwise it is made when
// missing, and the tool's own files of an earlier run that this run did not write are removed).
// All or none: on failure nothing new is left and `error` says which file and why.
bool placeFiles(const QList<PlacedFile> &staged, const QString &folder, const QString &prefix, bool fresh,
                QList<PlacedFile> &placed, QString &error);

} // namespace vistrel::cli
