/*
 * Extends the option list with what a home card shows besides its title. The base model holds the
 * options, m_cards holds the extra values under the same row numbers, and data() picks between the
 * two by role.
 */
#include "app/home/HomeCardListModel.h"

#include "core/home/HomeDestination.h"
#include "core/home/ToolkitType.h"

namespace vistrel {
namespace {

QString text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

// Forces full opacity, since the colour values are used as plain RGB: 0x336699 becomes 0xFF336699.
QColor rgb(std::uint32_t value) { return QColor::fromRgb(QRgb(0xFF000000u | value)); }

} // namespace

HomeCardListModel::HomeCardListModel(QObject *parent)
    : OptionListModel(enumOptions<ToolkitType>([](ToolkitType type) { return toolkitAppearance(type).title; }), parent)
{
    // Cards are looked up by the base model's row, so this loop must visit the tools in the same
    // order as the options built above.
    for (const ToolkitType type : allCases<ToolkitType>()) {
        const ToolkitAppearance look = toolkitAppearance(type);
        m_cards.append({text(look.subtitle), rgb(look.gradientStart), rgb(look.gradientEnd),
                        text(rawValue(HomeDestination{type}))});
    }
}

QVariant HomeCardListModel::data(const QModelIndex &index, int role) const
{
    // The card roles are numbered after the base model's last one, so anything lower, Qt's
    // built-in roles included, belongs to the base.
    if (role < SubtitleRole)
        return OptionListModel::data(index, role);
    // Turns away invalid, out-of-range and child indexes before the row is used to subscript
    // m_cards.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Card &card = m_cards[index.row()];
    switch (role) {
    case SubtitleRole: return card.subtitle;
    case GradientStartRole: return card.gradientStart;
    case GradientEndRole: return card.gradientEnd;
    case DestinationRole: return card.destination;
    }
    return {};
}

QHash<int, QByteArray> HomeCardListModel::roleNames() const
{
    QHash<int, QByteArray> names = OptionListModel::roleNames();
    names.insert({{SubtitleRole, "subtitle"},
                  {GradientStartRole, "gradientStart"},
                  {GradientEndRole, "gradientEnd"},
                  {DestinationRole, "destination"}});
    return names;
}

} // namespace vistrel
