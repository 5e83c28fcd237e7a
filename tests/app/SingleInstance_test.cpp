/*
 * Checks that a later launch passes its request to the window already running, over a local
 * socket. handOverOrListen returns false when the instance starts to listen and true when a
 * running one took the request. The running side answers from its thread's event loop, so the
 * other side runs on a second thread while the test waits on a signal spy. The last test leaves
 * the socket out and checks the encoding: a valid request survives the round trip, and unusable
 * lines are refused.
 */
#include "app/SingleInstance.h"

#include <QFile>
#include <QFutureWatcher>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <future>

namespace vistrel::app {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_photo = m_folder.filePath(QStringLiteral("IMG 0001.jpg"));
        QFile file(m_photo);
        // An empty file is enough, since only its presence matters here. The space in the name has
        // to survive the trip as a url.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString socketPath() const { return m_folder.filePath(QStringLiteral("vistrel.socket")); }

    // A later launch runs on its own thread: its hand-over waits for the running window's answer,
    // which this thread's event loop gives.
    std::future<bool> launchLater(const ToolLaunchRequest &request) const
    {
        // Path and request are copied into the lambda, so the thread shares nothing with the
        // fixture. The instance is built on that thread because its socket must be used where it
        // was created.
        return std::async(std::launch::async, [path = socketPath(), request] {
            SingleInstance later(path);
            return later.handOverOrListen(request);
        });
    }

    QTemporaryDir m_folder;
    QString m_photo;
};

TEST_F(SingleInstanceTest, ALaterLaunchHandsItsPhotoToTheRunningWindow)
{
    SingleInstance running(socketPath());
    ASSERT_FALSE(running.handOverOrListen({}));
    ASSERT_TRUE(running.isListening());
    QSignalSpy requested(&running, &SingleInstance::requested);

    const ToolLaunchRequest cases[] = {
        {QStringLiteral("square"), QUrl::fromLocalFile(m_photo)},
        {QString(), QUrl::fromLocalFile(m_photo)}, // "Open with": the window asks for the tool
        {},                                        // the menu entry again: the window comes forward
    };
    for (const ToolLaunchRequest &request : cases) {
        SCOPED_TRACE(request.destination.toStdString() + " " + request.photo.toString().toStdString());
        requested.clear();
        auto later = launchLater(request);
        // This wait runs the event loop that serves the later launch. later.get() blocks the
        // thread, so calling it first would leave the request unanswered.
        ASSERT_TRUE(!requested.isEmpty() || requested.wait());
        EXPECT_TRUE(later.get()) << "the later launch should end once the window took its request";
        const QList<QVariant> taken = requested.takeFirst();
        EXPECT_EQ(taken.at(0).toString(), request.destination);
        EXPECT_EQ(taken.at(1).toUrl(), request.photo);
    }
}

TEST_F(SingleInstanceTest, TheFirstLaunchListensEvenOverASocketACrashLeftBehind)
{
    // An ordinary file occupies the path with no listener behind it. Connecting to it must fail,
    // and it must not keep the first launch from listening there.
    QFile stale(socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    SingleInstance first(socketPath());
    EXPECT_FALSE(first.handOverOrListen({}));
    EXPECT_TRUE(first.isListening());
}

TEST_F(SingleInstanceTest, TheWindowRefusesWhatNoLaunchCouldHaveSent)
{
    SingleInstance running(socketPath());
    ASSERT_FALSE(running.handOverOrListen({}));
    QSignalSpy requested(&running, &SingleInstance::requested);

    // A peer that is not a launch: its line names a photo that does not exist.
    QFutureWatcher<QByteArray> answer;
    // Connected before the future is set, so that a quick finish is not missed.
    QSignalSpy answered(&answer, &QFutureWatcher<QByteArray>::finished);
    // The peer has no event loop on its pool thread, so it uses the blocking waitFor calls. Each
    // failure returns its own text, which then appears in the comparison with "refused".
    answer.setFuture(QtConcurrent::run([path = socketPath()] {
        QLocalSocket peer;
        peer.connectToServer(path);
        if (!peer.waitForConnected(5000))
            return QByteArray("not connected");
        peer.write("{\"destination\":\"grid\",\"photo\":\"file:///etc/missing-photo.jpg\"}\n");
        while (!peer.canReadLine())
            if (!peer.waitForReadyRead(5000))
                return QByteArray("no answer");
        return peer.readLine().trimmed();
    }));
    // The window answers from this thread's event loop, which the wait runs.
    ASSERT_TRUE(!answered.isEmpty() || answered.wait());
    EXPECT_EQ(answer.result(), QByteArray("refused"));
    // The peer gets an answer, but the window must not act on the line: no request is announced.
    EXPECT_TRUE(requested.isEmpty());
}

TEST(LaunchRequestWire, RoundTripsARequestAndRefusesAnythingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The accent, the space and above all the '#' test the url encoding: an unescaped '#' would
    // start a fragment and cut the path to "café ".
    const QString photo = folder.filePath(QStringLiteral("café #1.jpg"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const ToolLaunchRequest request{QStringLiteral("shotCard"), QUrl::fromLocalFile(photo)};
    const auto decoded = decodeLaunchRequest(encodeLaunchRequest(request));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->destination, request.destination);
    EXPECT_EQ(decoded->photo, request.photo);

    // The lines fail for different reasons: no JSON, no object, an unknown tool, a remote url, a
    // relative one, a folder and an absent file. The last two are well formed, so decoding has to
    // look at the disk as well.
    const QByteArray refused[] = {
        "not json",
        "[\"grid\"]",
        "{\"destination\":\"collage\"}",
        "{\"destination\":\"grid\",\"photo\":\"https://example.com/photo.jpg\"}",
        "{\"destination\":\"grid\",\"photo\":\"photo.jpg\"}",
        "{\"destination\":\"grid\",\"photo\":\"" + QUrl::fromLocalFile(folder.path()).toEncoded() + "\"}",
        "{\"destination\":\"grid\",\"photo\":\"" + QUrl::fromLocalFile(folder.filePath("missing.jpg")).toEncoded() +
            "\"}",
    };
    for (const QByteArray &line : refused) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(decodeLaunchRequest(line).has_value());
    }
}

} // namespace
} // namespace vistrel::app
