#include "cli/ToolOptionParser.h"

namespace vistrel::cli {

void ToolOptionParser::addOption(const QString &name, ValueHandler handler)
{
    m_options.push_back({name, true, std::move(handler), {}});
}

void ToolOptionParser::addFlag(const QString &name, std::function<void()> handler)
{
    m_options.push_back({name, false, {}, std::move(handler)});
}

void ToolOptionParser::addAlias(const QString &shortName, const QString &name)
{
    m_aliases.emplace_back(shortName, name);
}

const ToolOptionParser::Option *ToolOptionParser::find(const QString &name) const
{
    for (const auto &[alias, full] : m_aliases) {
        if (alias == name)
            return find(full);
    }
    for (const auto &option : m_options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

QString ToolOptionParser::parse(const QStringList &arguments, QStringList &photos) const
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            photos.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const bool isShort = !argument.startsWith(QLatin1String("--"));
        const qsizetype equals = isShort ? -1 : argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const Option *option = find(name);
        if (!option)
            return QStringLiteral("unknown option '%1'").arg(name);
        const QString shownName = option->name;
        if (!option->takesValue) {
            if (equals >= 0)
                return QStringLiteral("%1 takes no value").arg(name);
            option->flagHandler();
            continue;
        }
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else {
            if (i + 1 >= arguments.size())
                return QStringLiteral("%1 needs a value").arg(shownName);
            value = arguments[++i];
        }
        const QString error = option->handler(value);
        if (!error.isEmpty())
            return shownName + QStringLiteral(": ") + error;
    }
    return {};
}

} // namespace vistrel::cli
