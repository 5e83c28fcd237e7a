// The manual page, the shell completions and the README say what `vistrel help` says: every
// command and option of the help texts is in each, and each is well-formed for its reader.
#include "cli/help/HelpTexts.h"
#include "ProgramPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vistrel::cli {
namespace {

// Writes the text to a file in the folder and returns its path. The QFile closes, and so flushes,
// when it goes out of scope on return, so a program started afterwards reads the whole text.
QString writeTemporary(const QTemporaryDir &folder, const char *name, const std::string &text)
{
    QFile file(folder.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qsizetype(text.size()));
    return file.fileName();
}

// The outcome of an outside program. A status of -1 means that it did not exit normally; exit
// codes on Unix run from 0 to 255, so the two cannot be confused.
struct Checked {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end and collects both output streams. One that cannot be started, or is
// still running after 30 seconds, gives the default result with status -1 and no output. A crash
// also gives -1 but keeps what was printed.
Checked runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// The README's command-line section: from its heading to the next one.
std::string readmeSection()
{
    QFile readme(QString::fromUtf8(test::sourceFolder) + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const std::string text = readme.readAll().toStdString();
    const std::size_t start = text.find("## Command line\n");
    if (start == std::string::npos)
        return {};
    // The space after the two hashes lets deeper headings such as "### Options" stay inside the
    // section. When no heading follows, find gives npos, the length becomes larger than what is
    // left, and substr stops at the end of the text.
    return text.substr(start, text.find("\n## ", start + 1) - start);
}

// Whether the text names the option: "--out" followed by no more of a name ("--output" is another).
bool mentions(const std::string &text, const std::string &option)
{
    // An occurrence that runs on into a longer name is passed over and the search continues: in
    // "--output --out" the first hit for "--out" is followed by "p", and the second, at the end of
    // the text, counts.
    for (std::size_t at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
        const char next = at + option.size() < text.size() ? text[at + option.size()] : ' ';
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for the bytes of non-ASCII text.
        if (!std::isalnum(static_cast<unsigned char>(next)) && next != '-')
            return true;
    }
    return false;
}

// Walks the same help data the program uses and looks for each entry in the four texts, so an
// option added to the help but left out of the README fails here. The traces name the command and
// option concerned.
TEST(HelpFiles, EveryCommandAndOptionIsInTheManPageTheCompletionsAndTheReadme)
{
    const std::string man = manPage("1.2.3");
    const std::string bash = bashCompletion();
    const std::string zsh = zshCompletion();
    const std::string readme = readmeSection();
    ASSERT_FALSE(readme.empty());
    // roff writes a hyphen as \-.
    const auto inRoff = [](std::string text) {
        // "--out" becomes "\-\-out", the form in which the man page must hold it.
        std::string out;
        for (const char c : text)
            out += c == '-' ? std::string("\\-") : std::string(1, c);
        return out;
    };
    for (const CommandHelp &command : commandHelps()) {
        SCOPED_TRACE(command.name);
        // The names are searched for together with the syntax round them, such as the closing
        // parenthesis of a bash case branch, so that a passing mention elsewhere is not enough.
        EXPECT_NE(man.find(".SS " + command.name), std::string::npos);
        EXPECT_NE(bash.find(command.name + ")"), std::string::npos);
        EXPECT_NE(zsh.find("'" + command.name + ":"), std::string::npos);
        EXPECT_NE(readme.find("vistrel " + command.name + " [OPTION]... PHOTO..."), std::string::npos);
        std::vector<OptionHelp> options = command.options;
        // The general options are added to a copy of the command's own, so they are checked once
        // under each command.
        options.insert(options.end(), generalOptions().begin(), generalOptions().end());
        for (const OptionHelp &option : options) {
            SCOPED_TRACE(option.longName);
            EXPECT_NE(man.find("\\fB" + inRoff(option.longName) + "\\fR"), std::string::npos);
            EXPECT_TRUE(mentions(bash, option.longName));
            EXPECT_TRUE(mentions(zsh, option.longName));
            EXPECT_TRUE(mentions(readme, option.longName));
            if (!option.shortName.empty()) {
                EXPECT_TRUE(mentions(bash, option.shortName));
                EXPECT_NE(zsh.find("{" + option.shortName + "," + option.longName + "}"), std::string::npos);
                // The closing backtick is left out of the search, so that the long name may be
                // followed by an argument inside the same code span.
                EXPECT_NE(readme.find("`" + option.shortName + "`/`" + option.longName), std::string::npos);
            }
            for (const std::string &choice : option.choices) {
                EXPECT_NE(bash.find(choice), std::string::npos) << choice;
                EXPECT_NE(readme.find(choice), std::string::npos) << choice;
            }
        }
    }
}

// Gives each generated text to the program that reads it. groff, bash and zsh must be on the path:
// one that cannot be started has status -1 and fails the test.
TEST(HelpFiles, TheManPageAndTheCompletionsParse)
{
    QTemporaryDir folder;
    const QString man = writeTemporary(folder, "vistrel.1", manPage("1.2.3"));
    // groff warns (-ww) about every roff mistake; the page renders with none.
    const Checked roff = runProgram(QStringLiteral("groff"), {"-man", "-Tutf8", "-ww", "-z", man});
    EXPECT_EQ(roff.status, 0) << roff.err.toStdString();
    // Warnings go to standard error and leave the exit status at 0, so the status alone would not
    // show them.
    EXPECT_TRUE(roff.err.isEmpty()) << roff.err.toStdString();
    // Plain ASCII output, with grotty's escape sequences and overstriking turned off, keeps the
    // option's name as one unbroken run of bytes that can be searched for.
    const Checked rendered = runProgram(QStringLiteral("groff"), {"-man", "-Tascii", "-P-cbou", man});
    EXPECT_NE(rendered.out.indexOf("--keep-metadata"), -1);

    // bash: completing "vistrel panorama photo.jpg --ratio 4:" offers 4:3 and 4:5, alone and with
    // bash-completion loaded (which splits the word at the colon as an interactive shell does, and
    // offers what follows it).
    const QString bash = writeTemporary(folder, "vistrel.bash", bashCompletion());
    // Calls the completion function as bash would, with the words, the index of the word being
    // completed (counted from 0, the program's name), the line, and the cursor at its end. It
    // prints the offers one to a line.
    const auto complete = [&](const QString &prelude, const QString &words, int cword, const QString &line) {
        // The path and the words are filled in by a single arg call, so a percent sign in either
        // is not taken for a later placeholder. The %s of printf is no placeholder and stays.
        const QString script = prelude + QStringLiteral("source '%1' && COMP_WORDS=(%2) && COMP_CWORD=%3 && "
                                                        "COMP_LINE='%4' && COMP_POINT=${#COMP_LINE} && _vistrel && "
                                                        "printf '%s\\n' \"${COMPREPLY[@]}\"")
                                             .arg(bash, words)
                                             .arg(cword)
                                             .arg(line);
        return runProgram(QStringLiteral("bash"), {"-c", script});
    };
    const struct {
        QString prelude;
        QString words;
        int cword;
        QString line;
        QByteArray expected;
    } cases[] = {
        {{}, "vistrel panorama photo.jpg --ratio 4:", 4, "vistrel panorama photo.jpg --ratio 4:", "4:3\n4:5\n"},
        {"source /usr/share/bash-completion/bash_completion && ", "vistrel panorama photo.jpg --ratio 4 :", 5,
         "vistrel panorama photo.jpg --ratio 4:", "3\n5\n"},
        {{}, "vistrel s", 1, "vistrel s", "square\nshotcard\n"},
        {{}, "vistrel grid --la", 2, "vistrel grid --la", "--layout\n"},
        {{}, "vistrel help pa", 2, "vistrel help pa", "panorama\n"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.line.toStdString());
        const Checked completed = complete(entry.prelude, entry.words, entry.cword, entry.line);
        EXPECT_EQ(completed.status, 0) << completed.err.toStdString();
        // The comparison is exact, so the order of the offers counts too: "square" must come
        // before "shotcard".
        EXPECT_EQ(completed.out, entry.expected);
    }

    // zsh parses its script.
    const QString zsh = writeTemporary(folder, "_vistrel", zshCompletion());
    // With -n zsh reads the commands without running them, so this checks the syntax and not what
    // is offered.
    const Checked zshCheck = runProgram(QStringLiteral("zsh"), {"-n", zsh});
    EXPECT_EQ(zshCheck.status, 0) << zshCheck.err.toStdString();
}

} // namespace
} // namespace vistrel::cli
