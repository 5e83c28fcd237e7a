/*
 * Extends the option list with the look and target of each card. The base model answers for the
 * roles it knows, and m_cards, filled once in the constructor, answers for the added ones; both
 * are read by row number, so entry n of each must describe the same tool.
 */
#include "app/home/HomeCardListModel.h"

#include "app/shell/CoreTexts.h"
#include "core/home/HomeDestination.h"
#include "core/home/ToolkitType.h"

namespace vistrel {
namespace {

// Takes 0xRRGGBB and fills the top byte for full opacity: 0x3366CC becomes 0xFF3366CC.
QColor rgb(std::uint32_t value) { return QColor::fromRgb(QRgb(0xFF000000u | value)); }

} // namespace

HomeCardListModel::HomeCardListModel(QObject *parent)
    : OptionListModel(
          enumOptions<ToolkitType>([](ToolkitType type) { return coreText(toolkitAppearance(type).title); }), parent)
{
    for (const ToolkitType type : allCases<ToolkitType>()) {
        const ToolkitAppearance look = toolkitAppearance(type);
        m_cards.append({coreText(look.subtitle), rgb(look.gradientStart), rgb(look.gradientEnd),
                        int(HomeDestination{type})}); // a card leads to its own tool
    }
}

QVariant HomeCardListModel::data(const QModelIndex &index, int role) const
{
    // The added roles are numbered from SubtitleRole upwards, so any lower number belongs to the
    // base model.
    if (role < SubtitleRole)
        return OptionListModel::data(index, role);
    // Must come before m_cards is indexed, as a row outside the list would be read otherwise.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Card &card = m_cards[index.row()];
    switch (role) {
    case SubtitleRole: return card.subtitle;
    case GradientStartRole: return card.gradientStart;
    case GradientEndRole: return card.gradientEnd;
    case ToolRole: return card.tool;
    }
    return {};
}

QHash<int, QByteArray> HomeCardListModel::roleNames() const
{
    QHash<int, QByteArray> names = OptionListModel::roleNames();
    names.insert({{SubtitleRole, "subtitle"},
                  {GradientStartRole, "gradientStart"},
                  {GradientEndRole, "gradientEnd"},
                  {ToolRole, "tool"}});
    return names;
}

} // namespace vistrel
