#pragma once

#include "media/TextConversion.h"
#include "core/storage/StringEnum.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <string>
#include <string_view>

namespace vistrel {

// A short list of choices for QML, one row per choice: its value (an enumeration case's raw
// value), the label shown for it and the name of its icon (empty for none). Delegates take the
// roles as `required property` value, label and iconName.
class OptionListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role { ValueRole = Qt::UserRole + 1, LabelRole, IconNameRole };

    struct Option {
        QVariant value;
        QString label;
        QString iconName;
    };

    explicit OptionListModel(QList<Option> options, QObject *parent = nullptr);

    int count() const { return int(m_options.size()); }
    const QList<Option> &options() const { return m_options; }
    // The row holding the value; -1 for none.
    Q_INVOKABLE int indexOf(const QVariant &value) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Option> m_options;
};

namespace detail {
inline QString optionText(std::string_view text) { return toQString(text); }
inline QString optionText(const std::string &text) { return optionText(std::string_view(text)); }
inline QString optionText(const char *text) { return QString::fromUtf8(text); }
inline QString optionText(const QString &text) { return text; }
} // namespace detail

// One option per case of a string enumeration, in declaration order: the raw value, label(case)
// and icon(case).
template <StringEnum E, typename Label, typename Icon>
QList<OptionListModel::Option> enumOptions(Label label, Icon icon)
{
    QList<OptionListModel::Option> options;
    for (const E item : allCases<E>())
        options.append(
            {detail::optionText(rawValue(item)), detail::optionText(label(item)), detail::optionText(icon(item))});
    return options;
}

template <StringEnum E, typename Label> QList<OptionListModel::Option> enumOptions(Label label)
{
    return enumOptions<E>(label, [](E) { return QString(); });
}

} // namespace vistrel
