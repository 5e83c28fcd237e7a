#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vistrel::test {

// What dpkg knows of the installed packages: which package a file comes from, and what a set of
// packages brings in with its dependencies.
class InstalledPackages {
public:
    InstalledPackages();

    // The package each file comes from; a file no package holds is left out. A path under /usr
    // is also looked up under / and the other way round (the merged /usr of Debian 12).
    QHash<QString, QString> owners(const QStringList &files) const;
    // The packages and everything they depend on, through alternatives and virtual packages,
    // as far as it is installed.
    QSet<QString> withDependencies(const QStringList &packages) const;

private:
    struct Package {
        QStringList depends; // each item one alternative of a dependency
    };
    QHash<QString, Package> m_packages;
    QHash<QString, QStringList> m_providers;
};

// The package names of scripts/packages.txt.
QStringList packagesListed(const QString &packagesTxt);
// The package names of the Debian package's hand-written Depends (dist/Package.cmake).
QStringList packageDepends(const QString &packageCmake);

} // namespace vistrel::test
