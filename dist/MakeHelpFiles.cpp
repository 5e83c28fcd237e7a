// Writes the manual page or a shell completion from the command line's help texts:
//   make_help_files man|bash|zsh VERSION OUTPUT
#include "cli/help/HelpTexts.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_help_files man|bash|zsh VERSION OUTPUT\n");
        return 2;
    }
    const std::string kind = argv[1];
    std::string text;
    if (kind == "man")
        text = vistrel::cli::manPage(argv[2]);
    else if (kind == "bash")
        text = vistrel::cli::bashCompletion();
    else if (kind == "zsh")
        text = vistrel::cli::zshCompletion();
    else {
        std::fprintf(stderr, "make_help_files: unknown kind '%s'\n", argv[1]);
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out ? 0 : 1;
}
