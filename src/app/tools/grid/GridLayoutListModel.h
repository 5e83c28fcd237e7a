#pragma once

#include "app/shell/OptionListModel.h"

namespace vistrel {

// The Grid layouts as the chips list them: an option per layout (value: its raw value, label:
// "1 x 3") with its number of rows of three tiles.
class GridLayoutListModel : public OptionListModel {
    Q_OBJECT

public:
    enum LayoutRole { RowsRole = IconNameRole + 1 };

    explicit GridLayoutListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace vistrel
