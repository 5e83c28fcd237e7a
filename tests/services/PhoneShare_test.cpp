/*
 * Runs the phone sharing code against a shell script that takes the place of kdeconnect-cli, so no
 * phone is needed. The fixture points PATH at a temporary folder, installStandIn() writes the
 * script there, and calls() reads back the log of its arguments to show what was run and in which
 * order. Listing and sending report through signals, so the tests wait on signal spies. A script
 * has to be installed before the refresh() that is meant to find it.
 */
#include "services/share/PhoneShare.h"

#include "media/export/ExportFolders.h"
#include "media/export/HandedOutFiles.h"
#include "media/export/PrivateTempFolder.h"
#include "services/HandedOutList.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using test::handedOutList;

// Puts a stand-in kdeconnect-cli alone on PATH. It appends each call's arguments to a log (one
// call a line, the arguments separated by \x1f), prints `devices` for a listing and runs
// `onShare` (a shell snippet, $4 being the file) for a share.
class PhoneShareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PATH belongs to the whole process and is inherited by its children. GoogleTest runs
        // TearDown() even when the assertion below fails, so the saved value is put back either
        // way.
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_bin.path()));
        ASSERT_TRUE(PrivateTempFolder::ensure());
    }
    void TearDown() override
    {
        qputenv("PATH", m_savedPath);
        HandedOutFiles::shared().removeAll();
    }

    // `devices` and the log path are pasted between single quotes, so neither may contain one;
    // `onShare` is pasted as raw shell code. With only the temporary folder on PATH, a snippet
    // must use shell builtins or full paths such as /bin/sleep.
    void installStandIn(const QByteArray &devices, const QByteArray &onShare = "exit 0")
    {
        const QString script = m_bin.filePath(QStringLiteral("kdeconnect-cli"));
        const QByteArray log = QFile::encodeName(logPath());
        // The shell's printf repeats its format for each argument, so "-d def_456" is logged as
        // -d, \x1f, def_456, \x1f and a newline. Logging comes before the case statement, so calls
        // that fail or hang are logged as well.
        ASSERT_TRUE(test::writeFile(script, "#!/bin/sh\n"
                                            "printf '%s\\037' \"$@\" >> '" +
                                                log + "'\nprintf '\\n' >> '" + log +
                                                "'\n"
                                                "case \"$1\" in\n"
                                                "-a) printf '%s' '" +
                                                devices + "' ;;\n-d) " + onShare + " ;;\nesac\n"));
        ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString logPath() const { return m_bin.filePath(QStringLiteral("calls.log")); }
    // Each call's arguments.
    QList<QStringList> calls() const
    {
        QList<QStringList> result;
        for (const QByteArray &line : test::readFile(logPath()).split('\n')) {
            // The newline that ends the last call leaves an empty piece after the split.
            if (line.isEmpty())
                continue;
            QStringList arguments = QString::fromUtf8(line).split(QChar(0x1f));
            arguments.removeLast(); // after the last separator
            result << arguments;
        }
        return result;
    }
    static void refreshed(PhoneShare &phones)
    {
        QSignalSpy listed(&phones, &PhoneShare::listed);
        phones.refresh();
        // The signal may already have come during refresh(), and wait() only notices a new one, so
        // the count is checked first. A failed assertion leaves this helper only, not the calling
        // test.
        ASSERT_TRUE(listed.count() == 1 || listed.wait(10000));
    }
    static QList<QUrl> exportedSlides()
    {
        const QString folder = exportsRoot() + QStringLiteral("/panorama/panorama-share-1/");
        // The space in "slide 2.jpg" shows whether a path reaches the command as a single
        // argument.
        return {QUrl::fromLocalFile(folder + QStringLiteral("slide-1.jpg")),
                QUrl::fromLocalFile(folder + QStringLiteral("slide 2.jpg")),
                QUrl::fromLocalFile(folder + QStringLiteral("slide-3.jpg"))};
    }

    QTemporaryDir m_bin;

private:
    QByteArray m_savedPath;
};

TEST_F(PhoneShareTest, NothingIsOfferedWithoutTheCommandLineOrAReachablePhone)
{
    PhoneShare phones(&handedOutList());
    refreshed(phones);
    EXPECT_FALSE(phones.available());
    EXPECT_EQ(phones.devices()->rowCount(), 0);

    installStandIn("");
    refreshed(phones);
    EXPECT_FALSE(phones.available());
    // One call only: the first refresh ran before the script existed and could not be logged.
    EXPECT_EQ(calls(), (QList<QStringList>{{"-a", "--id-name-only"}}));

    // Sending needs a listed phone: nothing is run.
    phones.send(QStringLiteral("abc123"), exportedSlides());
    EXPECT_FALSE(phones.sending());
    EXPECT_EQ(calls().size(), 1);
}

TEST_F(PhoneShareTest, ListsThePhonesAndSendsTheFilesInPostingOrderToTheChosenOne)
{
    // The ID ends at the first space and the rest is the name: "abc123 Pixel 7 Pro" gives "abc123"
    // and "Pixel 7 Pro".
    installStandIn("abc123 Pixel 7 Pro\ndef_456 Tablet\n");
    PhoneShare phones(&handedOutList());
    refreshed(phones);
    ASSERT_TRUE(phones.available());
    EXPECT_EQ(phones.deviceList(), (QList<PhoneDevice>{{"abc123", "Pixel 7 Pro"}, {"def_456", "Tablet"}}));
    const QModelIndex second = phones.devices()->index(1, 0);
    EXPECT_EQ(second.data(PhoneDeviceListModel::DeviceIdRole).toString(), QStringLiteral("def_456"));
    EXPECT_EQ(second.data(PhoneDeviceListModel::NameRole).toString(), QStringLiteral("Tablet"));

    phones.send(QStringLiteral("not-listed"), exportedSlides());
    EXPECT_FALSE(phones.sending());

    QSignalSpy sent(&phones, &PhoneShare::sent);
    QSignalSpy failed(&phones, &PhoneShare::failed);
    const QList<QUrl> slides = exportedSlides();
    phones.send(QStringLiteral("def_456"), slides);
    EXPECT_TRUE(phones.sending());
    ASSERT_TRUE(sent.wait(10000));
    EXPECT_EQ(failed.count(), 0);
    EXPECT_FALSE(phones.sending());
    EXPECT_TRUE(phones.errorText().isEmpty());
    const QList<QStringList> made = calls();
    // One listing and three shares, one for each slide, hence index + 1 below. The refused send to
    // "not-listed" added none.
    ASSERT_EQ(made.size(), 4);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(made[index + 1], (QStringList{"-d", "def_456", "--share", slides[index].toLocalFile()}));
    EXPECT_EQ(HandedOutFiles::shared().paths().size(), 3) << "a phone's transfer may read them later";
}

TEST_F(PhoneShareTest, AFailedOrHangingSendStopsAndSaysSo)
{
    // Only the second slide matches the pattern; the others fall through with status 0. In the
    // second row exec replaces the shell with sleep, so stopping the process stops the sleep
    // itself.
    const struct {
        const char *name;
        QByteArray onShare;
    } cases[] = {
        {"exit status", "case \"$4\" in *'slide 2.jpg') echo 'Device not found' >&2; exit 1 ;; esac"},
        {"no answer", "case \"$4\" in *'slide 2.jpg') exec /bin/sleep 30 ;; esac"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Both rows log to the same folder, so the first row's three calls would be added to the
        // second's count.
        QFile::remove(logPath());
        installStandIn("abc123 Pixel\n", testCase.onShare);
        PhoneShare phones(&handedOutList());
        // Far shorter than the 30-second sleep and the 10-second wait below, so the hanging row
        // fails through the timeout.
        phones.setTimeoutMs(500);
        refreshed(phones);
        QSignalSpy sent(&phones, &PhoneShare::sent);
        QSignalSpy failed(&phones, &PhoneShare::failed);
        phones.send(QStringLiteral("abc123"), exportedSlides());
        ASSERT_TRUE(failed.wait(10000));
        EXPECT_EQ(sent.count(), 0);
        EXPECT_FALSE(phones.sending());
        EXPECT_EQ(phones.errorText(), QStringLiteral("Could not send slide 2.jpg to Pixel."));
        EXPECT_EQ(calls().size(), 3) << "the third slide is not sent after the second failed";
    }
}

} // namespace
} // namespace vistrel
