#pragma once

#include "services/share/PhoneDevice.h"

#include <QAbstractListModel>
#include <QList>

namespace vistrel {

// The phones the share sheet offers, in the order the command line listed them.
class PhoneDeviceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { DeviceIdRole = Qt::UserRole + 1, NameRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<PhoneDevice> &devices() const { return m_devices; }
    void setDevices(const QList<PhoneDevice> &devices);

private:
    QList<PhoneDevice> m_devices;
};

} // namespace vistrel
