/*
 * Runs kdeconnect-cli one process at a time, first to list phones and then to send files to one of
 * them. refresh() finds the program and fills the device model, and send() does nothing until that
 * has succeeded. send() queues the paths, and shareFinished() starts the next call after each
 * success until the queue is empty. The queue doubles as the sending state, and its head is the
 * file in flight. run() hands each result to a member function after clearing m_process, so that
 * function may start another call.
 */
#include "services/share/PhoneShare.h"

#include "media/export/HandedOutFiles.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace vistrel {
namespace {

Q_LOGGING_CATEGORY(phoneLog, "vistrel.share.phone")

// `kdeconnect-cli -a --id-name-only` prints one reachable, paired device a line: its id, a
// space, its name (which may hold spaces).
QList<PhoneDevice> parseDevices(const QByteArray &output)
{
    QList<PhoneDevice> devices;
    for (const QByteArray &rawLine : output.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        // Only the first space separates: "ab12 My Phone" gives the id "ab12" and the name "My
        // Phone". A line without a space is all id, and the id then serves as the name.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString id = space < 0 ? line : line.left(space);
        // An id is one word; one that would read as an option is not one.
        if (id.isEmpty() || id.startsWith(QLatin1Char('-')))
            continue;
        const QString name = space < 0 ? QString() : line.mid(space + 1).trimmed();
        devices.append({id, name.isEmpty() ? id : name});
    }
    return devices;
}

} // namespace

PhoneShare::PhoneShare(ShareServices *services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_devices(new PhoneDeviceListModel(this))
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // Killing is enough here: the exit is not a normal one, so the finished handler reports
    // failure and cleans up as for any other failed call.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_process) {
            qCWarning(phoneLog) << "kdeconnect-cli did not answer in time:" << m_process->arguments();
            m_process->kill(); // finished() follows with a crash exit
        }
    });
}

PhoneShare::~PhoneShare()
{
    if (m_process) {
        // Disconnected first, because waitForFinished() can emit finished(), whose handler would
        // call back into an object being destroyed. The wait lasts at most a second.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void PhoneShare::setServices(ShareServices *services)
{
    if (services == m_services)
        return;
    m_services = services;
    emit servicesChanged();
}

QAbstractItemModel *PhoneShare::devices() const { return m_devices; }

void PhoneShare::refresh()
{
    if (m_process)
        return; // a listing or a send is under way; its answer comes
    m_program = QStandardPaths::findExecutable(QStringLiteral("kdeconnect-cli"));
    if (m_program.isEmpty()) {
        // Without the program the list is emptied and listed() still follows, here before
        // refresh() returns.
        m_devices->setDevices({});
        emit devicesChanged();
        emit listed();
        return;
    }
    run({QStringLiteral("-a"), QStringLiteral("--id-name-only")}, &PhoneShare::listingFinished);
}

void PhoneShare::listingFinished(bool ok, const QByteArray &output)
{
    // A failed listing empties the list, so phones from an earlier one are no longer offered.
    m_devices->setDevices(ok ? parseDevices(output) : QList<PhoneDevice>{});
    emit devicesChanged();
    emit listed();
}

void PhoneShare::send(const QString &deviceId, const QList<QUrl> &files)
{
    // A send is dropped, not queued, while a listing or another send runs, and no signal tells the
    // caller.
    if (sending() || m_process || m_program.isEmpty())
        return;
    // Only a device the command line listed is ever named to it.
    const auto device = std::find_if(deviceList().cbegin(), deviceList().cend(),
                                     [&](const PhoneDevice &listed) { return listed.id == deviceId; });
    if (device == deviceList().cend())
        return;
    QStringList paths;
    // Web addresses are skipped; if no local file is left, nothing is recorded or sent.
    for (const QUrl &file : files) {
        if (file.isLocalFile())
            paths << QFileInfo(file.toLocalFile()).absoluteFilePath();
    }
    if (paths.isEmpty())
        return;
    Q_ASSERT_X(m_services, "PhoneShare", "made without the share services");
    // Recorded before the first call starts, and the record stays even if a later call fails.
    if (m_services)
        m_services->handedOutFiles().record(files);
    // Copied out of the model, so the calls and the error text do not depend on its list any more.
    m_deviceId = device->id;
    m_deviceName = device->name;
    m_queue = paths;
    setErrorText({});
    emit sendingChanged();
    sendNext();
}

void PhoneShare::sendNext()
{
    // An absolute path never reads as an option.
    run({QStringLiteral("-d"), m_deviceId, QStringLiteral("--share"), m_queue.constFirst()},
        &PhoneShare::shareFinished);
}

void PhoneShare::shareFinished(bool ok, const QByteArray &)
{
    // Taken off only now, so sending() stays true through the last call. With three files, two
    // remain after the first call, and the third leaves the queue empty.
    const QString file = m_queue.takeFirst();
    if (!ok) {
        // The first failure drops the files still queued; those already sent stay sent.
        m_queue.clear();
        setErrorText(tr("Could not send %1 to %2.").arg(QFileInfo(file).fileName(), m_deviceName));
        emit sendingChanged();
        emit failed();
        return;
    }
    if (!m_queue.isEmpty()) {
        sendNext();
        return;
    }
    emit sendingChanged();
    emit sent();
}

void PhoneShare::run(const QStringList &arguments, Finished finished)
{
    auto *process = new QProcess(this);
    m_process = process;
    process->setProgram(m_program);
    process->setArguments(arguments);
    // With the null device as input, the program reads end of file instead of waiting for someone
    // to type.
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [this, process, finished](int code, QProcess::ExitStatus status) {
        m_timer->stop();
        const QByteArray output = process->readAllStandardOutput();
        const QByteArray errors = process->readAllStandardError();
        const bool ok = status == QProcess::NormalExit && code == 0;
        if (!ok)
            qCWarning(phoneLog) << "kdeconnect-cli" << process->arguments() << "failed:" << code << errors.trimmed();
        process->deleteLater();
        // Cleared before the handler runs, because sendNext() may set m_process to a new process
        // there.
        m_process = nullptr;
        (this->*finished)(ok, output);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process, finished](QProcess::ProcessError error) {
        // A process that fails to start emits no finished(), so this branch does the same cleanup
        // and reports the failure itself.
        if (error != QProcess::FailedToStart)
            return; // the others end in finished()
        m_timer->stop();
        qCWarning(phoneLog) << "kdeconnect-cli could not start:" << process->errorString();
        process->deleteLater();
        m_process = nullptr;
        (this->*finished)(false, {});
    });
    // Started before the process, so that a failure reported from within start() stops the timer
    // instead of leaving it running.
    m_timer->start(m_timeoutMs);
    process->start();
}

void PhoneShare::setErrorText(const QString &text)
{
    if (text == m_errorText)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

} // namespace vistrel
