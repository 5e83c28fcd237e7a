#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vistrel::cli {

// The options of one subcommand, on the arguments' bytes as the system gave them. Options take
// their value as "--name VALUE" or "--name=VALUE" (a short name as "-o VALUE"); everything that is
// not an option is a photo path ("--" ends the options). A handler checks its value and returns
// the usage error text, or an empty text when it accepts it.
class OptionParser {
public:
    using ValueHandler = std::function<std::string(const std::string &value)>;

    void addOption(std::string name, ValueHandler handler);
    void addFlag(std::string name, std::function<void()> handler);
    // A short name ("-o") for an option or flag added before.
    void addAlias(std::string shortName, std::string name);

    // Returns the first usage error, or an empty text; photos receives the paths in order, and
    // namesFrom (when given) the index in photos of the first one given after "--" (photos' size
    // when there is none): from there on they are names only, never an @LIST.
    std::string parse(const std::vector<std::string> &arguments, std::vector<std::string> &photos,
                      std::size_t *namesFrom = nullptr) const;

private:
    struct Option {
        std::string name; // with the leading "--"
        bool takesValue;
        ValueHandler handler;
        std::function<void()> flagHandler;
    };
    const Option *find(const std::string &name) const;

    std::vector<Option> m_options;
    std::vector<std::pair<std::string, std::string>> m_aliases;
};

} // namespace vistrel::cli
