#include "media/FileNameBytes.h"

#include "core/shotcard/TextTrimming.h"
#include "core/text/Utf8.h"

namespace vistrel {
namespace {

constexpr char16_t strayByteBase = 0xDC00; // U+DC80..U+DCFF hold the bytes 0x80..0xFF

// A low surrogate of that range with no high surrogate before it (the decoder never leaves a
// high surrogate alone, so one before it makes a pair).
bool isStrayByte(const QString &name, qsizetype i)
{
    const char16_t unit = name[i].unicode();
    return unit >= strayByteBase + 0x80 && unit <= strayByteBase + 0xFF && !(i > 0 && name[i - 1].isHighSurrogate());
}

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when it is not valid.
int validSequence(const QByteArray &bytes, qsizetype at, char32_t &codePoint)
{
    std::size_t length = 0;
    codePoint = decodeUtf8At(std::string_view(bytes.constData(), std::size_t(bytes.size())), std::size_t(at), length);
    return int(length);
}

} // namespace

QString fileNameFromBytes(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = validSequence(bytes, at, codePoint);
        if (length == 0) {
            name.append(QChar(char16_t(strayByteBase + uchar(bytes[at]))));
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            name.append(QChar(QChar::highSurrogate(codePoint)));
            name.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            name.append(QChar(char16_t(codePoint)));
        }
        at += length;
    }
    return name;
}

QByteArray fileNameBytes(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0; // the text since the last stray byte, converted in one go
    const auto flush = [&](qsizetype end) { bytes.append(QStringView(name).mid(runStart, end - runStart).toUtf8()); };
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isStrayByte(name, i)) {
            flush(i);
            bytes.append(char(name[i].unicode() - strayByteBase));
            runStart = i + 1;
        }
    }
    flush(name.size());
    return bytes;
}

QStringList fileNamesFromBytes(const std::vector<std::string> &names)
{
    QStringList list;
    list.reserve(qsizetype(names.size()));
    for (const std::string &name : names)
        list.append(fileNameFromBytes(QByteArray::fromStdString(name)));
    return list;
}

std::vector<std::string> fileNamesBytes(const QStringList &names)
{
    std::vector<std::string> list;
    list.reserve(std::size_t(names.size()));
    for (const QString &name : names)
        list.push_back(fileNameBytes(name).toStdString());
    return list;
}

QString printableFileName(const QString &name)
{
    const auto escaped = [](uchar byte) {
        return QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    };
    QString printable;
    printable.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isStrayByte(name, i)) {
            printable += escaped(uchar(name[i].unicode() - strayByteBase));
        } else if (isControlCharacter(name[i].unicode())) {
            for (const char byte : QString(name[i]).toUtf8())
                printable += escaped(uchar(byte));
        } else {
            printable += name[i];
        }
    }
    return printable;
}

} // namespace vistrel
