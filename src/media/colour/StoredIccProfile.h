#pragma once

#include <QByteArray>

namespace vistrel {

// The largest profile a JPEG can carry: 255 APP2 segments of 65519 bytes of profile each.
inline constexpr qsizetype jpegIccProfileLimit = qsizetype(255) * 65519;

// The ICC profile a PNG (iCCP chunk, inflated), WebP (ICCP chunk) or TIFF (tag 34675 of the first
// page) stores, byte for byte: for the profiles Qt's readers drop because QColorSpace cannot parse
// them. `format` is Qt's name of the reader ("png", "webp", "tiff"). Empty when there is none, when
// the file is damaged there, or when the profile is larger than a JPEG can carry.
QByteArray storedIccProfile(const QByteArray &bytes, const QByteArray &format);

// Whether the bytes begin like an ICC profile of RGB device colours (its header's signature and
// data colour space): the only kind of profile an RGB picture may carry.
bool isRgbIccProfile(const QByteArray &icc);

} // namespace vistrel
