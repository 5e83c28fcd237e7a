#include "media/FileNameBytes.h"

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

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when it is not valid
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF or cut short).
int validSequence(const QByteArray &bytes, qsizetype at, char32_t &codePoint)
{
    const auto byte = [&](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = byte(at);
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (byte(at + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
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

QString printableFileName(const QString &name)
{
    QString printable;
    printable.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isStrayByte(name, i))
            printable += QStringLiteral("\\x") + QString::number(name[i].unicode() - strayByteBase, 16).toUpper();
        else
            printable += name[i];
    }
    return printable;
}

} // namespace vistrel
