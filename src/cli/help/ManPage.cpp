/*
 * Builds the manual page as one roff string from the command table and the shared help texts, so
 * the page follows them when they change. manPage() writes the macros itself and passes the
 * variable texts through roff(), directly or by way of paragraphs() and options(), so that their
 * characters are not read as markup. The sections come out in the order of its statements.
 */
#include "cli/help/HelpTexts.h"

#include <sstream>

namespace vistrel::cli {

namespace {

// Text as roff shows it literally: backslashes escaped, hyphens of option names kept as hyphens,
// a line never starting with a control character.
std::string roff(const std::string &text)
{
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        // The added mark has no width: ".x" becomes "\&.x", which prints the dot instead of
        // starting a request.
        if (lineStart && (c == '.' || c == '\''))
            out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        // Looks at the input character, not at its escaped form, so the next character knows
        // whether it starts a line.
        lineStart = c == '\n';
    }
    return out;
}

// Paragraphs of the help text, each a roff paragraph.
std::string paragraphs(const std::string &text)
{
    std::ostringstream out;
    std::istringstream lines(text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // The break goes between lines only, because the callers have just written a heading or a
        // .PP. Empty text gives nothing at all.
        if (!first)
            out << ".PP\n";
        first = false;
        out << roff(line) << '\n';
    }
    return out.str();
}

void options(std::ostringstream &out, const std::vector<OptionHelp> &list)
{
    for (const OptionHelp &option : list) {
        // .TP takes the next line as the tag and what follows as the indented body, so the names
        // and the value must share one line and the text must start on a new one.
        out << ".TP\n";
        if (!option.shortName.empty())
            out << "\\fB" << roff(option.shortName) << "\\fR, ";
        out << "\\fB" << roff(option.longName) << "\\fR";
        if (!option.value.empty())
            out << " \\fI" << roff(option.value) << "\\fR";
        out << '\n' << roff(option.text) << '\n';
    }
}

} // namespace

std::string manPage(const std::string &version)
{
    std::ostringstream out;
    out << ".TH VISTREL 1 \"\" \"vistrel " << roff(version) << "\" \"User Commands\"\n";
    out << ".SH NAME\nvistrel \\- grids, panoramas, squares and shot cards from photos\n";
    out << ".SH SYNOPSIS\n";
    out << ".B vistrel\n.br\n.B vistrel\n\\fB\\-\\-tool\\fR \\fITOOL\\fR [\\fIPHOTO\\fR]\n.br\n";
    // The .br after each form keeps it on its own line; roff would otherwise fill them into one
    // paragraph.
    for (const CommandHelp &command : commandHelps())
        out << ".B vistrel " << roff(command.name) << "\n[\\fIOPTION\\fR]... \\fIPHOTO\\fR...\n.br\n";
    out << ".B vistrel help\n[\\fICOMMAND\\fR]\n";
    out << ".SH DESCRIPTION\nWithout arguments, or with \\fB\\-\\-tool\\fR, vistrel opens its window. With a "
           "command it works on photos from the command line, without a window.\n";
    out << ".SH COMMANDS\n";
    for (const CommandHelp &command : commandHelps()) {
        out << ".SS " << roff(command.name) << " \\- " << roff(command.summary) << '\n';
        out << ".B " << roff(command.synopsis) << "\n.PP\n" << paragraphs(command.text);
        options(out, command.options);
    }
    out << ".SH OPTIONS OF EVERY COMMAND\n";
    options(out, generalOptions());
    // Written out here rather than taken from generalOptions().
    out << ".TP\n\\fB\\-V\\fR, \\fB\\-\\-version\\fR\nPrint the version and exit.\n";
    out << ".SH INPUTS\n" << paragraphs(inputsText());
    out << ".SH EXIT STATUS\n" << paragraphs(exitStatusText());
    out << ".SH ENVIRONMENT\n" << paragraphs(environmentText());
    return out.str();
}

} // namespace vistrel::cli
