// Two processes on one board database, and a process killed while it writes.
#include "services/feedback/FeatureRequestStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <set>

namespace vistrel {
namespace {

// The writer is a separate program that the tests expect beside their own executable. It takes a
// mode, "write" or "flood", and the database path; "write" also takes a title prefix, a count and
// the id of a request to vote on.
class FeatureBoardProcessesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp() skips the test body, so a missing writer is reported by its path
    // and not as a process that fails to start.
    void SetUp() override { ASSERT_TRUE(QFileInfo(writer).isExecutable()) << writer.toStdString(); }

    QString path() const { return m_folder.path() + QStringLiteral("/feature-requests.sqlite"); }

    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/feature_board_writer");
    QTemporaryDir m_folder;
};

TEST_F(FeatureBoardProcessesTest, TwoProcessesWritingAtOnceLoseNothingAndCountASharedVoterOnce)
{
    QString shared;
    {
        // This store is closed before the children start. It creates the database and the one
        // request that both of them vote on.
        FeatureRequestStore store(path(), true);
        ASSERT_EQ(store.propose(QStringLiteral("Shared"), QString(), QStringLiteral("P"), &shared),
                  ProposalResult::added);
    }
    constexpr int count = 60;
    QProcess one, two;
    // The prefix keeps the titles of the two children apart, so a lost or doubled proposal can be
    // told from the other child's.
    for (auto [process, prefix] : {std::pair{&one, "one"}, std::pair{&two, "two"}}) {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(writer,
                       {QStringLiteral("write"), path(), QLatin1String(prefix), QString::number(count), shared});
    }
    // This process writes too, while the children do.
    FeatureRequestStore store(path(), true);
    ASSERT_TRUE(store.isOpen());
    for (int n = 0; n < count; ++n)
        ASSERT_EQ(store.propose(QStringLiteral("parent %1").arg(n), QString(), QStringLiteral("P")),
                  ProposalResult::added);
    for (QProcess *process : {&one, &two}) {
        ASSERT_TRUE(process->waitForFinished(120000)) << process->errorString().toStdString();
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0);
    }

    const auto requests = store.requests(QStringLiteral("shared-voter"));
    // The shared request plus 60 each from two children and this process: 181.
    ASSERT_EQ(int(requests.size()), 1 + 3 * count);
    std::set<QString> titles;
    for (const FeatureRequest &request : requests)
        titles.insert(request.title);
    EXPECT_EQ(int(titles.size()), 1 + 3 * count) << "every proposal is there once";
    for (const char *prefix : {"one", "two", "parent"}) {
        for (int n = 0; n < count; ++n)
            EXPECT_TRUE(titles.count(QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(n))) << prefix << n;
    }
    const FeatureRequest &top = requests.front();
    EXPECT_EQ(top.id, shared);
    // 2 * 60 + 1 = 121: both children also vote as the shared voter, and the second of those votes
    // is refused.
    EXPECT_EQ(top.votes, 2 * count + 1) << "each process's voters, and the shared voter once";
    EXPECT_TRUE(top.votedByMe);
    // The outbox is in the same database, so it holds the changes of all three processes: 181
    // proposals and 121 counted votes, 302 in all.
    EXPECT_EQ(store.outboxCount(), 1 + 3 * count + 2 * count + 1);
}

TEST_F(FeatureBoardProcessesTest, AProcessKilledWhileWritingLeavesEveryCommittedRequestReadable)
{
    QProcess flood;
    flood.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    flood.start(writer, {QStringLiteral("flood"), path()});
    ASSERT_TRUE(flood.waitForStarted());
    // Let it commit a good number, then kill it with no chance to clean up: it is always in the
    // middle of its next write.
    int committed = -1;
    QByteArray output;
    // Also ends if the writer stops by itself, which the assertion after the loop reports.
    while (committed < 150 && flood.state() == QProcess::Running) {
        flood.waitForReadyRead(10000);
        output += flood.readAllStandardOutput();
        const QList<QByteArray> lines = output.split('\n');
        // The last piece of the split is empty or a line still being received, so the one before
        // it is the newest complete number. "148\n149\n15" gives 149, not 15.
        if (lines.size() >= 2)
            committed = lines.at(lines.size() - 2).toInt();
    }
    ASSERT_EQ(flood.state(), QProcess::Running) << "the writer stopped on its own";
    ::kill(pid_t(flood.processId()), SIGKILL);
    ASSERT_TRUE(flood.waitForFinished(10000));
    // Shows that the signal ended the writer, not a normal exit just before it.
    EXPECT_EQ(flood.exitStatus(), QProcess::CrashExit);
    // Numbers printed after the last read were committed too.
    output += flood.readAllStandardOutput();
    const QList<QByteArray> lines = output.trimmed().split('\n');
    committed = lines.last().toInt();
    ASSERT_GE(committed, 150);

    {
        // The file is a sound database: SQLite's own check, through a connection of its own.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        QSqlQuery check(db);
        ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
        EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
    }
    // Must come after the block above: Qt requires that no QSqlDatabase or QSqlQuery still uses a
    // connection when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));

    FeatureRequestStore store(path());
    ASSERT_TRUE(store.isOpen());
    std::set<QString> titles;
    for (const FeatureRequest &request : store.requests(QStringLiteral("FLOOD"))) {
        titles.insert(request.title);
        EXPECT_EQ(request.description.size(), 200) << "no request is half-written";
    }
    // Numbering starts at 0, so a last report of 150 means 151 titles must be present, and with
    // one unreported write at most 152.
    for (int n = 0; n <= committed; ++n)
        EXPECT_TRUE(titles.count(QStringLiteral("flood %1").arg(n))) << n;
    // At most the one write in flight when the kill came may be there beyond the last report.
    EXPECT_LE(int(titles.size()), committed + 2);
    // The killed process left no lock that stops new writes.
    EXPECT_EQ(store.propose(QStringLiteral("After the kill"), QString(), QStringLiteral("A")), ProposalResult::added);
}

} // namespace
} // namespace vistrel
