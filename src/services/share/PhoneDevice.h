#pragma once

#include <QString>

namespace vistrel {

// A phone paired with this computer through KDE Connect and reachable now.
struct PhoneDevice {
    QString id;
    QString name;
    bool operator==(const PhoneDevice &) const = default;
};

} // namespace vistrel
