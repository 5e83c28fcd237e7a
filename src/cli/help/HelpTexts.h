#pragma once

#include <string>
#include <vector>

namespace vistrel::cli {

// What an option's value is, for the shell completions.
enum class ValueKind { none, choice, folder, file, text };

struct OptionHelp {
    std::string shortName; // "-o", or empty
    std::string longName;  // "--out"
    std::string value;     // "DIR"; empty for a flag
    std::string text;      // what it does, its allowed values and its default
    ValueKind kind = ValueKind::none;
    std::vector<std::string> choices; // the allowed values, when kind is choice
};

struct CommandHelp {
    std::string name;     // "grid"
    std::string synopsis; // "vistrel grid [OPTION]... PHOTO..."
    std::string summary;  // one line
    std::string text;     // paragraphs separated by blank lines
    std::vector<OptionHelp> options;
};

// The commands in the order the overview lists them.
const std::vector<CommandHelp> &commandHelps();
const CommandHelp *findCommandHelp(const std::string &name);

// The options every command takes (-h, --verbose...), listed after a command's own.
const std::vector<OptionHelp> &generalOptions();

// What inputs are, the exit statuses and the environment, shared by every command's help.
std::string inputsText();
std::string exitStatusText();
std::string environmentText();

// "vistrel help": the commands and the general options.
std::string overviewText();
// "vistrel help CMD": the synopsis, the text, every option and the exit statuses, wrapped at 80 columns.
std::string commandHelpText(const CommandHelp &command);

// The manual page (roff), made from the same texts.
std::string manPage(const std::string &version);
// Completions for bash and zsh: the commands, their options and the options' values.
std::string bashCompletion();
std::string zshCompletion();

} // namespace vistrel::cli
