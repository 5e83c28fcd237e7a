#pragma once

#include <QByteArray>

#include <string_view>

namespace vistrel {

// The bytes of BYTES as the readers free of Qt take them, without a copy: valid while BYTES lives
// unchanged.
inline std::string_view byteView(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace vistrel
