/*
 * Exercises the identifier that loadOrCreate keeps for one installation: how it is made, stored,
 * read back and replaced. Each test works below its own temporary root, so no test can read a file
 * left by another. The returned text is compared with the bytes on disk, the file's mode and what
 * a later call reads from the same folder.
 */
#include "services/identity/InstallationIdentifier.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

class InstallationIdentifierTest : public ::testing::Test {
protected:
    // Only the root exists when a test starts, so the first loadOrCreate has to make both data and
    // vistrel.
    QString folder() const { return m_root.path() + QStringLiteral("/data/vistrel"); }
    QTemporaryDir m_root;
};

TEST_F(InstallationIdentifierTest, FirstLaunchMakesTwentyUpperCaseHexCharactersInAPrivateFile)
{
    InstallationIdentifier identifier(folder());
    const QString first = identifier.loadOrCreate();
    EXPECT_EQ(first.size(), 20);
    EXPECT_TRUE(InstallationIdentifier::isValid(first)) << first.toStdString();
    EXPECT_EQ(test::readFile(identifier.filePath()), first.toUtf8() + '\n');
    EXPECT_EQ(test::posixMode(identifier.filePath()), 0600);
    // Hidden entries are listed too, so a temporary file left over from writing would fail this
    // check.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("userID")});
}

TEST_F(InstallationIdentifierTest, LaterLaunchesReadTheSameIdentifier)
{
    const QString first = InstallationIdentifier(folder()).loadOrCreate();
    EXPECT_EQ(InstallationIdentifier(folder()).loadOrCreate(), first);
    EXPECT_EQ(InstallationIdentifier(folder()).loadOrCreate(), first);
    // A value derived from the machine, or cached for the whole process, would come out the same
    // in the second folder and fail here.
    EXPECT_NE(InstallationIdentifier(m_root.path() + QStringLiteral("/other")).loadOrCreate(), first);
}

TEST_F(InstallationIdentifierTest, AMissingOrDamagedFileIsReplacedByANewIdentifier)
{
    // The near misses sit one character either side of the required 20, at 19 and 21. The binary
    // entry gives its length explicitly because it starts with a zero byte, which would otherwise
    // end the text.
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"empty", ""},
        {"too short", "0123456789ABCDEF012\n"},
        {"too long", "0123456789ABCDEF01234\n"},
        {"lower case", "0123456789abcdef0123\n"},
        {"not hexadecimal", "0123456789ABCDEFGHIJ\n"},
        {"binary", QByteArray("\x00\xff\x10garbage", 10)},
        {"huge", QByteArray(100000, 'A')},
    };
    for (const auto &entry : cases) {
        InstallationIdentifier identifier(folder());
        test::writeFile(identifier.filePath(), entry.content);
        // Widens the mode to 0604, so the 0600 expected below must come from loadOrCreate and not
        // from the old file.
        QFile::setPermissions(identifier.filePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        const QString made = identifier.loadOrCreate();
        EXPECT_TRUE(InstallationIdentifier::isValid(made)) << entry.name;
        EXPECT_EQ(test::readFile(identifier.filePath()), made.toUtf8() + '\n') << entry.name;
        EXPECT_EQ(test::posixMode(identifier.filePath()), 0600) << entry.name;
        EXPECT_EQ(identifier.loadOrCreate(), made) << entry.name;
    }
}

TEST_F(InstallationIdentifierTest, AnUnwritableFolderStillGivesAnIdentifierForThisLaunch)
{
    // A regular file in the parent's place stops the folder from being made even for root, whom
    // permission bits would not stop.
    test::writeFile(m_root.path() + QStringLiteral("/data"), "a file where the folder belongs");
    const QString made = InstallationIdentifier(folder()).loadOrCreate();
    EXPECT_TRUE(InstallationIdentifier::isValid(made));
}

} // namespace
} // namespace vistrel
