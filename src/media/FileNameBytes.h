#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vistrel {

// A file name is bytes. Qt reads them as UTF-8 and turns a byte that is not (a Latin-1 "café.jpg"
// on a UTF-8 system) into U+FFFD, after which the file cannot be found again. These keep every
// byte: each byte of an invalid sequence is held as the lone surrogate U+DC80..U+DCFF, and turned
// back into that byte. Names that are valid UTF-8 read and write as Qt's own QFile::decodeName
// and encodeName do.
QString fileNameFromBytes(const QByteArray &bytes);
QByteArray fileNameBytes(const QString &name);

// The same for lists of names, such as the arguments of a command.
QStringList fileNamesFromBytes(const std::vector<std::string> &names);
std::vector<std::string> fileNamesBytes(const QStringList &names);

// The name to show in a message: valid text as it is, each byte that is not and each byte of a
// control character as \xHH (as printableBytes in core/shotcard/TextTrimming.h shows them).
QString printableFileName(const QString &name);

} // namespace vistrel
