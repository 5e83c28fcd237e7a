#pragma once

#include "core/storage/StringEnum.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace vistrel::cli {

// The options of one tool subcommand. Options take their value as "--name VALUE" or
// "--name=VALUE" (a short name as "-o VALUE"); everything that is not an option is a photo path ("--" ends the
// options). A handler checks its value and returns the usage error text, or an empty text when it accepts it.
class ToolOptionParser {
public:
    using ValueHandler = std::function<QString(const QString &value)>;

    void addOption(const QString &name, ValueHandler handler);
    void addFlag(const QString &name, std::function<void()> handler);
    // A short name ("-o") for an option or flag added before.
    void addAlias(const QString &shortName, const QString &name);

    // Returns the first usage error, or an empty text; photos receives the paths in order.
    QString parse(const QStringList &arguments, QStringList &photos) const;

private:
    struct Option {
        QString name; // with the leading "--"
        bool takesValue;
        ValueHandler handler;
        std::function<void()> flagHandler;
    };
    const Option *find(const QString &name) const;

    std::vector<Option> m_options;
    std::vector<std::pair<QString, QString>> m_aliases;
};

// A handler that takes the label of one of E's cases ("16:9") into target; the usage error lists
// the labels in order.
template <typename E> ToolOptionParser::ValueHandler caseWithLabel(E &target)
{
    return [&target](const QString &value) {
        QStringList labels;
        for (const E candidate : allCases<E>()) {
            const std::string_view text = label(candidate);
            labels.append(QString::fromUtf8(text.data(), qsizetype(text.size())));
            if (value == labels.last()) {
                target = candidate;
                return QString();
            }
        }
        return QStringLiteral("must be one of %1 (got '%2')").arg(labels.join(QStringLiteral(", ")), value);
    };
}

} // namespace vistrel::cli
