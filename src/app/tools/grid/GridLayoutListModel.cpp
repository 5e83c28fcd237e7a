/*
 * Adds a rows role to the grid layout options: data answers it with the row count of the layout at
 * the same position in allCases and leaves other roles to the base, so the options and allCases
 * must share one order.
 */
#include "app/tools/grid/GridLayoutListModel.h"

#include "app/tools/grid/GridViewModel.h"
#include "core/tools/grid/GridLayoutOption.h"

namespace vistrel {

GridLayoutListModel::GridLayoutListModel(QObject *parent)
    : OptionListModel(GridViewModel::layoutOptionList(), parent)
{
}

QVariant GridLayoutListModel::data(const QModelIndex &index, int role) const
{
    if (role != RowsRole)
        return OptionListModel::data(index, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return rows(allCases<GridLayoutOption>()[size_t(index.row())]);
}

QHash<int, QByteArray> GridLayoutListModel::roleNames() const
{
    QHash<int, QByteArray> names = OptionListModel::roleNames();
    names.insert(RowsRole, "rows");
    return names;
}

} // namespace vistrel
