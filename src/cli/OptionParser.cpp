/*
 * Turns a subcommand's arguments into handler calls and a list of photo paths. Options, flags and
 * aliases are registered first; parse then walks the arguments from left to right and stops at the
 * first error. Handlers already called and paths already appended are not undone, so the results
 * count only when the returned text is empty.
 */
#include "cli/OptionParser.h"

namespace vistrel::cli {

void OptionParser::addOption(std::string name, ValueHandler handler)
{
    m_options.push_back({std::move(name), true, std::move(handler), {}});
}

void OptionParser::addFlag(std::string name, std::function<void()> handler)
{
    m_options.push_back({std::move(name), false, {}, std::move(handler)});
}

void OptionParser::addAlias(std::string shortName, std::string name)
{
    m_aliases.emplace_back(std::move(shortName), std::move(name));
}

const OptionParser::Option *OptionParser::find(const std::string &name) const
{
    // An alias leads to the entry of its full name, so an error about a short name's value shows
    // the long one. Aliases must not form a circle, or the lookup would not end.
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

std::string OptionParser::parse(const std::vector<std::string> &arguments, std::vector<std::string> &photos,
                                std::size_t *namesFrom) const
{
    bool optionsEnded = false;
    if (namesFrom)
        *namesFrom = std::size_t(-1);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // A lone "-" is a path, and so is a second "--", because optionsEnded is tested first.
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            photos.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            if (namesFrom)
                *namesFrom = photos.size();
            continue;
        }
        const bool isShort = !argument.starts_with("--");
        const std::size_t equals = isShort ? std::string::npos : argument.find('=');
        // "--size=5" has its equals sign at 6, which leaves "--size"; a short name is not split,
        // so "-o=5" is looked up whole.
        const std::string name = argument.substr(0, equals);
        const Option *option = find(name);
        if (!option)
            return "unknown option '" + name + "'";
        const std::string &shownName = option->name;
        if (!option->takesValue) {
            if (equals != std::string::npos)
                return name + " takes no value";
            option->flagHandler();
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else {
            if (i + 1 >= arguments.size())
                return shownName + " needs a value";
            // The next argument is the value even when it starts with "-"; stepping i keeps it
            // from being read again as an option or a path.
            value = arguments[++i];
        }
        const std::string error = option->handler(value);
        if (!error.empty())
            return (shownName + ": ").append(error);
    }
    return {};
}

} // namespace vistrel::cli
