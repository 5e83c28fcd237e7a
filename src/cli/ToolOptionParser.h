#pragma once

#include "cli/OptionParser.h"
#include "core/storage/StringEnum.h"
#include "media/TextConversion.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vistrel::cli {

// The option parser for the tools' commands, which hold their arguments as QString (file names
// decoded with fileNameFromBytes, so that every byte comes back). The rules are OptionParser's.
class ToolOptionParser {
public:
    using ValueHandler = std::function<QString(const QString &value)>;

    void addOption(const QString &name, ValueHandler handler);
    void addFlag(const QString &name, std::function<void()> handler);
    // A short name ("-o") for an option or flag added before.
    void addAlias(const QString &shortName, const QString &name);

    // Returns the first usage error, or an empty text; photos receives the paths in order, and
    // namesFrom (when given) where those given after "--" start, as OptionParser::parse tells it.
    QString parse(const QStringList &arguments, QStringList &photos, std::size_t *namesFrom = nullptr) const;

private:
    OptionParser m_parser;
};

// A handler that takes the label of one of E's cases ("16:9") into target; the usage error lists
// the labels in order.
template <typename E> ToolOptionParser::ValueHandler caseWithLabel(E &target)
{
    return [&target](const QString &value) {
        QStringList labels;
        for (const E candidate : allCases<E>()) {
            labels.append(toQString(label(candidate)));
            if (value == labels.last()) {
                target = candidate;
                return QString();
            }
        }
        return QStringLiteral("must be one of %1 (got '%2')").arg(labels.join(QStringLiteral(", ")), value);
    };
}

} // namespace vistrel::cli
