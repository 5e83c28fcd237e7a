#pragma once

#include "app/shell/OptionListModel.h"

#include <QColor>

namespace vistrel {

// The home screen's tool cards, in order: an option per tool (value: its ToolkitType raw value,
// label: its title) with the card's subtitle, its gradient and the tool it leads to (a Tool
// value, as QML names them).
class HomeCardListModel : public OptionListModel {
    Q_OBJECT

public:
    enum CardRole { SubtitleRole = IconNameRole + 1, GradientStartRole, GradientEndRole, ToolRole };

    explicit HomeCardListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Card {
        QString subtitle;
        QColor gradientStart;
        QColor gradientEnd;
        int tool;
    };
    QList<Card> m_cards;
};

} // namespace vistrel
