/*
 * Checks whether a URL scheme counts as handled, given the desktop files and mimeapps.list files
 * found in a set of folders. The table test builds a small folder tree for each case and asks one
 * question of it. The environment test keeps a single object and changes the files beneath it, so
 * it separates what is fixed at construction from what is read for each question.
 */
#include "services/links/MimeAssociations.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// A user's configuration and data folders and one system data folder, in a temporary folder.
class MimeAssociationsTest : public ::testing::Test {
protected:
    QString config() const { return m_root.path() + QStringLiteral("/config"); }
    QString data() const { return m_root.path() + QStringLiteral("/data"); }
    QString system() const { return m_root.path() + QStringLiteral("/system"); }
    // The data folders are listed with the user's before the system's, and that order decides
    // which one wins when both speak about the same application.
    MimeAssociations associations() const { return MimeAssociations({config()}, {data(), system()}); }

    // The extra lines follow MimeType directly and so still belong to the [Desktop Entry] group,
    // which is where Hidden=true has to be.
    static QByteArray desktopFile(const QByteArray &mimeTypes, const QByteArray &extra = {})
    {
        return "[Desktop Entry]\nType=Application\nName=Lumet\nExec=lumet %u\nMimeType=" + mimeTypes + "\n" + extra;
    }

    QTemporaryDir m_root;
};

// The scheme must match whole: orvane.lumetx does not answer for orvane.lumet. A desktop file in a
// subfolder is named with a dash for the slash, so applications/vendor/camera.desktop is listed as
// vendor-camera.desktop. Being listed is not enough either, since a default whose desktop file is
// absent gives no handler.
TEST_F(MimeAssociationsTest, ASchemeHasAHandlerExactlyWhenAnInstalledApplicationIsAssociated)
{
    const QByteArray scheme = "x-scheme-handler/orvane.lumet";
    const struct {
        const char *name;
        std::vector<std::pair<const char *, QByteArray>> files; // folder-relative path -> contents
        bool expected;
    } cases[] = {
        {"nothing installed", {}, false},
        {"a user application declares it", {{"data/applications/lumet.desktop", desktopFile(scheme + ";")}}, true},
        {"a system application declares it, among other types",
         {{"system/applications/lumet.desktop", desktopFile("image/jpeg;" + scheme + ";text/plain;")}},
         true},
        {"another scheme only",
         {{"data/applications/other.desktop", desktopFile("x-scheme-handler/orvane.lumetx;")}},
         false},
        {"a hidden (deleted) application",
         {{"data/applications/lumet.desktop", desktopFile(scheme + ";", "Hidden=true\n")}},
         false},
        {"the user hides the system's application by a hidden file of the same ID",
         {{"system/applications/lumet.desktop", desktopFile(scheme + ";")},
          {"data/applications/lumet.desktop", desktopFile(scheme + ";", "Hidden=true\n")}},
         false},
        {"mimeapps.list adds an application that does not declare it",
         {{"data/applications/vendor/camera.desktop", desktopFile("image/jpeg;")},
          {"config/mimeapps.list", "[Added Associations]\n" + scheme + "=vendor-camera.desktop;\n"}},
         true},
        {"mimeapps.list names a default that is not installed",
         {{"config/mimeapps.list", "[Default Applications]\n" + scheme + "=lumet.desktop\n"}},
         false},
        {"the user's mimeapps.list removes the system's association",
         {{"system/applications/lumet.desktop", desktopFile(scheme + ";")},
          {"config/mimeapps.list", "[Removed Associations]\n" + scheme + "=lumet.desktop;\n"}},
         false},
        {"a removal in a less important folder does not hide a user's application",
         {{"data/applications/lumet.desktop", desktopFile(scheme + ";")},
          {"system/applications/mimeapps.list", "[Removed Associations]\n" + scheme + "=lumet.desktop;\n"}},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty folders. A lumet.desktop left by an earlier case would
        // otherwise turn the expected false of a later one into true.
        for (const char *folder : {"config", "data", "system"})
            QDir(m_root.path() + QLatin1Char('/') + QLatin1String(folder)).removeRecursively();
        for (const auto &[file, contents] : c.files)
            ASSERT_TRUE(test::writeFile(m_root.path() + QLatin1Char('/') + QLatin1String(file), contents));
        EXPECT_EQ(associations().handlesScheme(QStringLiteral("orvane.lumet")), c.expected);
    }
}

TEST_F(MimeAssociationsTest, TheEnvironmentsFoldersAreReadAfreshOnEveryQuestion)
{
    // The variable is set only while the object is made. Every later question therefore depends on
    // the folder list the object took then, including a system folder that does not exist yet.
    qputenv("XDG_DATA_DIRS", system().toUtf8());
    const MimeAssociations fromEnvironment = MimeAssociations::fromEnvironment();
    qunsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(fromEnvironment.dataFolders().mid(1), QStringList{system()});
    // Compared with the raw variable and no default, so the test process is expected to run with
    // XDG_DATA_HOME set.
    EXPECT_EQ(fromEnvironment.dataFolders().front(), QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")));

    // The same object has to answer false, then true once the file appears, then false after it is
    // removed. Keeping the first answer or an index of the applications would break this.
    EXPECT_FALSE(fromEnvironment.handlesScheme(QStringLiteral("didozuvi")));
    ASSERT_TRUE(test::writeFile(system() + QStringLiteral("/applications/didozuvi.desktop"),
                                desktopFile("x-scheme-handler/didozuvi;")));
    EXPECT_TRUE(fromEnvironment.handlesScheme(QStringLiteral("didozuvi")));
    EXPECT_TRUE(fromEnvironment.handlesScheme(QStringLiteral("DidoZuvi"))) << "schemes ignore case";
    EXPECT_FALSE(fromEnvironment.handlesScheme(QString()));
    QFile::remove(system() + QStringLiteral("/applications/didozuvi.desktop"));
    EXPECT_FALSE(fromEnvironment.handlesScheme(QStringLiteral("didozuvi")));
}

} // namespace
} // namespace vistrel
