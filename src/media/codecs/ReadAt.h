#pragma once

#include <QByteArray>

#include <functional>

namespace vistrel {

// Reads LENGTH bytes at OFFSET; fewer at the end of the file, none on an error.
using ReadAt = std::function<QByteArray(quint64 offset, quint64 length)>;

} // namespace vistrel
