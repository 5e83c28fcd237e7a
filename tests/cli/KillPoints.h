#pragma once

// Runs a child process again and again, killed by SIGKILL at its first, second, third... call that
// changes a file under a chosen folder (see KillAtCall.cpp), until a run finishes on its own.
#include "ProgramPaths.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace vistrel::test {

struct ChildRun {
    bool killed = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

struct KilledChild {
    QString program;
    QStringList arguments;
    QString watchedFolder; // only calls on files under it are counted
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// Runs the child once, killed at its n-th counted call (never when n is 0).
inline ChildRun runKilledAt(const KilledChild &child, long n)
{
    QProcessEnvironment environment = child.environment;
    environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromUtf8(test::killAtCallLibrary));
    environment.insert(QStringLiteral("KILL_AT_CALL_UNDER"), child.watchedFolder);
    environment.insert(QStringLiteral("KILL_AT_CALL_N"), QString::number(n));
    // The preloaded library comes before the sanitizers' runtime; it intercepts nothing they need.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(child.program, child.arguments);
    ChildRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the child did not finish: " << child.program.toStdString();
        return run;
    }
    run.killed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

// Sets up the files before each run, runs the child killed at n = 1, 2, ... and checks the files
// after each kill, until a run ends unkilled; that run is checked too, with `finished` set.
// Returns the number of kill points run. Stops at the first failing check.
inline long runAtEveryKillPoint(const KilledChild &child, const std::function<void()> &setUp,
                                const std::function<void(long n, const ChildRun &run, bool finished)> &check,
                                long limit = 5000)
{
    for (long n = 1; n <= limit; ++n) {
        setUp();
        const ChildRun run = runKilledAt(child, n);
        if (!run.killed) {
            EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
            check(n, run, true);
            return n - 1;
        }
        check(n, run, false);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "at kill point " << n;
            return n;
        }
    }
    ADD_FAILURE() << "the child was still writing after " << limit << " kill points";
    return limit;
}

} // namespace vistrel::test
