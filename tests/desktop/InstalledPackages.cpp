/*
 * Loads dpkg's table of installed packages once, in the constructor, into a map from package to
 * dependency names and a map from provided name to providers. The dependency walk reads only those
 * two maps, while the file lookup asks dpkg-query again on each call. Fields from dpkg and from
 * the CMake file go through the same name splitter, so their results can be fed straight into the
 * walk. A program that does not answer, an unreadable file or an empty package table throws.
 */
#include "desktop/InstalledPackages.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

namespace vistrel::test {
namespace {

// Only standard output counts; the exit code is not looked at, because dpkg-query -S fails as soon
// as one path is unknown though it still answers for the others.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        throw std::runtime_error(program.toStdString() + " did not answer");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "libfoo (>= 1.2) | libbar, libbaz:any" as its package names.
QStringList dependencyNames(const QString &field)
{
    QStringList names;
    for (const QString &dependency : field.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts)) {
        // Trimmed first: " libbar" would otherwise give an empty name before its leading space.
        QString name = dependency.trimmed().section(QLatin1Char(' '), 0, 0);
        name = name.section(QLatin1Char(':'), 0, 0);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString otherPlace(const QString &path)
{
    // Dropping four characters keeps the slash: "/usr/lib/a.so" becomes "/lib/a.so".
    if (path.startsWith(QStringLiteral("/usr/")))
        return path.mid(4);
    return QStringLiteral("/usr") + path;
}

} // namespace

InstalledPackages::InstalledPackages()
{
    const QString listing =
        run(QStringLiteral("dpkg-query"),
            {QStringLiteral("-W"), QStringLiteral("-f=${db:Status-Status}\\t${Package}\\t${Depends}, "
                                                  "${Pre-Depends}\\t${Provides}\\n")});
    for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 4 || fields[0] != QLatin1String("installed"))
            continue;
        // This makes an entry even for a package without dependencies, which the walk needs to
        // know it is installed.
        m_packages[fields[1]].depends << dependencyNames(fields[2]);
        for (const QString &provided : dependencyNames(fields[3]))
            m_providers[provided] << fields[1];
    }
    if (m_packages.isEmpty())
        throw std::runtime_error("dpkg-query listed no installed package");
}

QHash<QString, QString> InstalledPackages::owners(const QStringList &files) const
{
    QHash<QString, QString> found;
    QStringList asked;
    for (const QString &file : files)
        asked << file << otherPlace(file);
    // dpkg-query -S answers "package[:arch][, other]: path" for each path it knows.
    const QString answer = run(QStringLiteral("dpkg-query"), QStringList{QStringLiteral("-S")} + asked);
    for (const QString &line : answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Such a line also holds ": /" and would be read as a package name.
        if (line.startsWith(QStringLiteral("diversion by")))
            continue;
        const qsizetype colon = line.indexOf(QStringLiteral(": /"));
        if (colon < 0)
            continue;
        // "libc6:amd64, libc6:i386: /usr/share/x" gives "libc6": the first package listed, without
        // its architecture.
        const QString package = line.left(colon).section(QLatin1Char(','), 0, 0).section(QLatin1Char(':'), 0, 0);
        const QString path = line.mid(colon + 2);
        for (const QString &file : files) {
            // The key is the path as the caller wrote it, whichever of the two spellings dpkg
            // knows.
            if (file == path || otherPlace(file) == path)
                found.insert(file, package);
        }
    }
    return found;
}

QSet<QString> InstalledPackages::withDependencies(const QStringList &packages) const
{
    QSet<QString> reached;
    QStringList pending = packages;
    while (!pending.isEmpty()) {
        const QString name = pending.takeLast();
        QStringList candidates;
        if (m_packages.contains(name))
            candidates << name;
        candidates << m_providers.value(name);
        for (const QString &candidate : candidates) {
            // Dependencies can form a circle; expanding each package once is what ends the loop.
            if (reached.contains(candidate))
                continue;
            reached.insert(candidate);
            pending << m_packages.value(candidate).depends;
        }
    }
    return reached;
}

QStringList packagesListed(const QString &packagesTxt)
{
    QFile file(packagesTxt);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + packagesTxt.toStdString());
    QStringList names;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            names << name;
    }
    return names;
}

QStringList packageDepends(const QString &packageCmake)
{
    QFile file(packageCmake);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + packageCmake.toStdString());
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("CPACK_DEBIAN_PACKAGE_DEPENDS\\s+\"([^\"]*)\"")).match(text);
    if (!match.hasMatch())
        throw std::runtime_error("no CPACK_DEBIAN_PACKAGE_DEPENDS in " + packageCmake.toStdString());
    QString depends = match.captured(1);
    // Joins lines continued with a backslash, which trimming would leave stuck to the next name.
    depends.remove(QStringLiteral("\\\n"));
    return dependencyNames(depends);
}

} // namespace vistrel::test
