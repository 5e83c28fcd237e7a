/*
 * Bridges the QString arguments of the tool commands and the byte strings of OptionParser, which
 * does the parsing. Names, values, paths and error texts cross over through the same pair of
 * file-name conversions.
 */
#include "cli/ToolOptionParser.h"

#include "media/FileNameBytes.h"

namespace vistrel::cli {

namespace {

std::string bytesOf(const QString &text) { return fileNameBytes(text).toStdString(); }

QString textOf(const std::string &bytes) { return fileNameFromBytes(QByteArray::fromStdString(bytes)); }

} // namespace

void ToolOptionParser::addOption(const QString &name, ValueHandler handler)
{
    m_parser.addOption(bytesOf(name), [handler = std::move(handler)](const std::string &value) {
        return bytesOf(handler(textOf(value)));
    });
}

void ToolOptionParser::addFlag(const QString &name, std::function<void()> handler)
{
    m_parser.addFlag(bytesOf(name), std::move(handler));
}

void ToolOptionParser::addAlias(const QString &shortName, const QString &name)
{
    m_parser.addAlias(bytesOf(shortName), bytesOf(name));
}

QString ToolOptionParser::parse(const QStringList &arguments, QStringList &photos, std::size_t *namesFrom) const
{
    std::vector<std::string> found;
    const std::string error = m_parser.parse(fileNamesBytes(arguments), found, namesFrom);
    // Appends, so paths already in photos stay in front; those found before a usage error are
    // added too.
    photos.append(fileNamesFromBytes(found));
    return textOf(error);
}

} // namespace vistrel::cli
