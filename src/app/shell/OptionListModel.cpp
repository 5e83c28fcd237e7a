/*
 * Presents a fixed list of options as a flat, read-only model, with a lookup from value to row.
 */
#include "app/shell/OptionListModel.h"

namespace vistrel {

OptionListModel::OptionListModel(QList<Option> options, QObject *parent)
    : QAbstractListModel(parent)
    , m_options(std::move(options))
{
}

int OptionListModel::indexOf(const QVariant &value) const
{
    // With duplicate values the first row wins.
    for (qsizetype row = 0; row < m_options.size(); ++row) {
        if (m_options[row].value == value)
            return int(row);
    }
    return -1;
}

int OptionListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant OptionListModel::data(const QModelIndex &index, int role) const
{
    // An index out of range or with a parent gives an empty value, so the row below is in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Option &option = m_options[index.row()];
    switch (role) {
    case ValueRole: return option.value;
    case Qt::DisplayRole:
    case LabelRole: return option.label;
    case IconNameRole: return option.iconName;
    }
    return {};
}

QHash<int, QByteArray> OptionListModel::roleNames() const
{
    // These names must match the delegates' required properties.
    return {{ValueRole, "value"}, {LabelRole, "label"}, {IconNameRole, "iconName"}};
}

} // namespace vistrel
