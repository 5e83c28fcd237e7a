// Fuzzing target: the photo inputs of the command line, @LIST and folders. The input is a list's
// text; it names files and folders of a small tree made once in a private folder (photos of every
// suffix, sub-folders, a link to a photo and one to a folder, hidden files, names that are not
// UTF-8 or hold control characters), which is the current folder while the target runs. The list
// is expanded with and without -r, and given after "--". Inputs that name something outside the
// tree (an absolute path, "..") are left out: a recursive walk of / is not this reader's fault.
#include "FuzzSupport.h"

#include "cli/PhotoInputs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Whether a message line can reach a terminal as it is: the names in it are made printable.
bool printable(const std::string &line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool c1 = byte == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || c1)
            return false;
    }
    return true;
}

const QTemporaryDir &tree()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        const QDir root(folder.path());
        for (const char *name :
             {"a.jpg", "b.JPEG", "c.heic", "d.png", "e.webp", "f.tif", "g.bmp", "h.gif", "notes.txt", ".hidden.jpg",
              "sub/i.jpg", "sub/deeper/j.avif", "empty/.keep", "odd/\xE9\x1B[2J.jpg"}) {
            const QString path = root.filePath(QString::fromLatin1(name));
            QDir().mkpath(QFileInfo(path).path());
            QFile file(QFile::decodeName(QFile::encodeName(path)));
            if (!file.open(QIODevice::WriteOnly))
                std::abort();
        }
        (void)::symlink("a.jpg", QFile::encodeName(root.filePath(QStringLiteral("link.jpg"))).constData());
        (void)::symlink("sub", QFile::encodeName(root.filePath(QStringLiteral("linked-folder"))).constData());
        if (!QDir::setCurrent(folder.path()))
            std::abort();
        return true;
    }();
    (void)made;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vistrel;
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = std::string_view(text).substr(at, end - at);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos &&
            (line.find_first_not_of(" \t") == line.find('/') || line.find("..") != std::string_view::npos ||
             line.find('~') != std::string_view::npos))
            return 0;
        at = end + 1;
    }
    const QTemporaryDir &folder = tree();
    const std::string list = QFile::encodeName(folder.filePath(QStringLiteral("list"))).toStdString();
    QFile file(QString::fromStdString(list));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(data ? reinterpret_cast<const char *>(data) : "", qint64(size)) != qint64(size))
        std::abort();
    file.close();
    for (const bool recursive : {false, true}) {
        const cli::PhotoInputs inputs = cli::expandPhotoInputs({"@" + list, "sub"}, recursive);
        for (const std::string &line : inputs.errors) {
            if (!printable(line))
                std::abort();
        }
        if (!printable(inputs.usageError))
            std::abort();
    }
    // After "--" the list is a name: a photo that is not there, never read as a list.
    const cli::PhotoInputs named = cli::expandPhotoInputs({"@" + list}, false, 0);
    if (named.photos != std::vector<std::string>{"@" + list} || named.expanded)
        std::abort();
    return 0;
}
