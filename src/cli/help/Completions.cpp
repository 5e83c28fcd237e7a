/*
 * Writes the bash and zsh completion scripts from the same command tables as the help, so an
 * option added there shows up in both. Each generator walks commandHelps, adds the general options
 * through allOptions and lets an option's ValueKind decide what is offered for its value. The
 * words around the commands, such as --tool and its tool names, are typed into the scripts by hand
 * and need their own update.
 */
#include "cli/help/HelpTexts.h"

#include <sstream>

namespace vistrel::cli {

namespace {

std::vector<OptionHelp> allOptions(const CommandHelp &command)
{
    std::vector<OptionHelp> options = command.options;
    options.insert(options.end(), generalOptions().begin(), generalOptions().end());
    return options;
}

std::string joined(const std::vector<std::string> &words)
{
    std::string text;
    for (const std::string &word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// The first sentence of an option's text, without the characters zsh's specs give a meaning to.
std::string zshDescription(const std::string &text)
{
    // Without a ". " find gives npos and substr keeps the whole text. "No progress lines." then
    // loses its last full stop below.
    std::string sentence = text.substr(0, text.find(". "));
    if (!sentence.empty() && sentence.back() == '.')
        sentence.pop_back();
    std::string out;
    // In a spec a bracket would end the description, a colon would start the next field and an
    // apostrophe would close the shell quotes. "W:H" comes out as "W H".
    for (const char c : sentence) {
        if (c == '[' || c == ']')
            out += c == '[' ? '(' : ')';
        else if (c == ':' || c == '\'' || c == '\\')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// Colons escaped, as the words of a zsh action list need them.
std::string zshEscaped(const std::string &words)
{
    // "16:9 5:3" becomes "16\:9 5\:3"; a bare colon would end the list of choices early.
    std::string out;
    for (const char c : words) {
        if (c == ':')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

// The script has two functions: _vistrel_words picks the suggestions, and _vistrel, the one
// registered with complete, prepares the words for it. The first word is matched against the
// commands, later ones by the arm of the command in words[1].
std::string bashCompletion()
{
    std::vector<std::string> names;
    for (const CommandHelp &command : commandHelps())
        names.push_back(command.name);
    std::ostringstream out;
    out << "# bash completion for vistrel\n\n"
        << "# Sets COMPREPLY from cur, prev, words and cword.\n"
        << "_vistrel_words()\n{\n"
        << "    local options=\"\"\n"
        << "    if [ \"$cword\" -eq 1 ]; then\n"
        << "        COMPREPLY=($(compgen -W \"" << joined(names) << " help --tool --help --version\" -- \"$cur\"))\n"
        << "        return\n    fi\n"
        << "    case \"${words[1]}\" in\n"
        << "    help)\n        COMPREPLY=($(compgen -W \"" << joined(names) << "\" -- \"$cur\"))\n        return ;;\n"
        << "    --tool)\n        if [ \"$cword\" -eq 2 ]; then\n"
        << "            COMPREPLY=($(compgen -W \"grid panorama square shotcard\" -- \"$cur\"))\n"
        << "        else\n            COMPREPLY=($(compgen -f -- \"$cur\"))\n        fi\n        return ;;\n";
    // Each command's arm first looks at the word before the cursor. If that is an option with a
    // value, the value is completed and the function returns; otherwise the arm sets options and
    // control reaches the shared ending.
    for (const CommandHelp &command : commandHelps()) {
        out << "    " << command.name << ")\n        case \"$prev\" in\n";
        std::vector<std::string> optionNames;
        for (const OptionHelp &option : allOptions(command)) {
            if (!option.shortName.empty())
                optionNames.push_back(option.shortName);
            optionNames.push_back(option.longName);
            // Both spellings share one arm: "-o|--out" is an alternation in a bash case pattern.
            const std::string pattern =
                option.shortName.empty() ? option.longName : option.shortName + "|" + option.longName;
            switch (option.kind) {
            case ValueKind::choice:
                out << "        " << pattern << ") COMPREPLY=($(compgen -W \"" << joined(option.choices)
                    << "\" -- \"$cur\")); return ;;\n";
                break;
            case ValueKind::folder:
                out << "        " << pattern << ") COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n";
                break;
            case ValueKind::file:
                out << "        " << pattern << ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
                break;
            // Free text has nothing to suggest, but the arm must still return, or photos and
            // options would be offered in place of the value.
            case ValueKind::text: out << "        " << pattern << ") return ;;\n"; break;
            // A flag gets no arm, so the word after it is completed as another option or a photo.
            case ValueKind::none: break;
            }
        }
        out << "        esac\n        options=\"" << joined(optionNames) << "\" ;;\n";
    }
    // The locals of _vistrel are visible in _vistrel_words because bash scopes variables
    // dynamically. With "-n :" a ratio such as 16:9 stays one word, and __ltrim_colon_completions
    // then cuts the part up to the colon, which readline already holds. Both helpers belong to
    // bash-completion, so the script tests for them and falls back to COMP_WORDS.
    out << "    esac\n"
        << "    if [[ \"$cur\" == -* ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
        << "    else\n        COMPREPLY=($(compgen -f -- \"$cur\"))\n    fi\n"
        << "}\n\n"
        << "_vistrel()\n{\n"
        << "    local cur prev words cword\n"
        << "    # Ratios hold a colon, which bash splits words at: bash-completion joins them again.\n"
        << "    if declare -F _get_comp_words_by_ref >/dev/null; then\n"
        << "        _get_comp_words_by_ref -n : cur prev words cword\n"
        << "    else\n"
        << "        words=(\"${COMP_WORDS[@]}\") cword=$COMP_CWORD\n"
        << "        cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        << "    fi\n"
        << "    _vistrel_words\n"
        << "    if declare -F __ltrim_colon_completions >/dev/null; then\n"
        << "        __ltrim_colon_completions \"$cur\"\n"
        << "    fi\n"
        << "}\ncomplete -o filenames -F _vistrel vistrel\n";
    return out.str();
}

std::string zshCompletion()
{
    std::ostringstream out;
    out << "#compdef vistrel\n\n_vistrel() {\n    local -a commands\n    commands=(\n";
    // In these entries the first colon separates the name from its description.
    for (const CommandHelp &command : commandHelps())
        out << "        '" << command.name << ":" << zshDescription(command.summary) << "'\n";
    out << "        'help:show the help of a command'\n    )\n"
        << "    if (( CURRENT == 2 )); then\n        _describe 'command' commands\n"
        << "        _arguments '--tool[open the app on a tool]' '--help[show the help]' '--version[show the version]'\n"
        << "        return\n    fi\n"
        << "    case $words[2] in\n"
        << "    help) _describe 'command' commands ;;\n";
    for (const CommandHelp &command : commandHelps()) {
        // Every option line ends in a backslash that continues the _arguments call, so the photo
        // line, which has none, has to come last.
        out << "    " << command.name << ")\n        _arguments -S \\\n";
        for (const OptionHelp &option : allOptions(command)) {
            std::string value;
            const std::string message = zshDescription(option.value);
            switch (option.kind) {
            case ValueKind::choice: value = ":" + message + ":(" + zshEscaped(joined(option.choices)) + ")"; break;
            case ValueKind::folder: value = ":" + message + ":_files -/"; break;
            case ValueKind::file: value = ":" + message + ":_files"; break;
            case ValueKind::text: value = ":" + message + ": "; break;
            case ValueKind::none: break;
            }
            // For --quality this gives "[JPEG quality, 1 to 100 (default 100)]:N: ", where the
            // blank action shows the message and completes nothing.
            const std::string spec = "[" + zshDescription(option.text) + "]" + value;
            // With a short name the line reads '(-o --out)'{-o,--out}'[...]...'. The braces stay
            // outside the quotes so that zsh expands them into two specs, and the parentheses stop
            // either spelling from being offered once one is used.
            if (option.shortName.empty())
                out << "            '" << option.longName << spec << "' \\\n";
            else
                out << "            '(" << option.shortName << " " << option.longName << ")'{" << option.shortName
                    << "," << option.longName << "}'" << spec << "' \\\n";
        }
        out << "            '*:photo:_files' ;;\n";
    }
    out << "    esac\n}\n\n_vistrel \"$@\"\n";
    return out.str();
}

} // namespace vistrel::cli
