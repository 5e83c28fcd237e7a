#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vistrel::cli {

// The options of one tool subcommand. Options take their value as "--name VALUE" or
// "--name=VALUE"; everything that is not an option is a photo path ("--" ends the options).
// A handler checks its value and returns the usage error text, or an empty text when it accepts it.
class ToolOptionParser {
public:
    using ValueHandler = std::function<QString(const QString &value)>;

    void addOption(const QString &name, ValueHandler handler);
    void addFlag(const QString &name, std::function<void()> handler);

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
};

} // namespace vistrel::cli
