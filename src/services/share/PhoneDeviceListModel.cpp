/*
 * Presents the phones to views as a flat list with an id and a name per row, replaced as a whole
 * by setDevices().
 */
#include "services/share/PhoneDeviceListModel.h"

namespace vistrel {

int PhoneDeviceListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a phone's row, and rows have no children.
    return parent.isValid() ? 0 : int(m_devices.size());
}

QVariant PhoneDeviceListModel::data(const QModelIndex &index, int role) const
{
    // Also refuses rows past the end, which keeps at() below within range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PhoneDevice &device = m_devices.at(index.row());
    switch (role) {
    case DeviceIdRole: return device.id;
    case NameRole:
    case Qt::DisplayRole: return device.name;
    default: return {};
    }
}

QHash<int, QByteArray> PhoneDeviceListModel::roleNames() const
{
    return {{DeviceIdRole, "deviceId"}, {NameRole, "name"}};
}

void PhoneDeviceListModel::setDevices(const QList<PhoneDevice> &devices)
{
    // The same phones found again cause no reset, so views keep their rows and state.
    if (devices == m_devices)
        return;
    beginResetModel();
    m_devices = devices;
    endResetModel();
}

} // namespace vistrel
