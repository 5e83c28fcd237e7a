#pragma once

#include "services/share/PhoneDeviceListModel.h"
#include "services/share/ShareServices.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QUrl>

class QAbstractItemModel;
class QTimer;

namespace vistrel {

// Sends exported files to a phone through KDE Connect's command line (kdeconnect-cli), when it is
// installed and a paired phone is reachable. Every call runs asynchronously with an argument list
// and a time limit; the window never waits for it. The files sent are recorded as handed out in
// the services' list.
class PhoneShare : public QObject {
    Q_OBJECT
    // Set once, as it is made.
    Q_PROPERTY(vistrel::ShareServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(bool available READ available NOTIFY devicesChanged)
    Q_PROPERTY(QAbstractItemModel *devices READ devices CONSTANT)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    explicit PhoneShare(ShareServices *services = nullptr, QObject *parent = nullptr);
    ~PhoneShare() override;

    ShareServices *services() const { return m_services; }
    void setServices(ShareServices *services);

    // Whether a phone can be offered: the command line was found and listed a device.
    bool available() const { return !m_devices->devices().isEmpty(); }
    QAbstractItemModel *devices() const;
    const QList<PhoneDevice> &deviceList() const { return m_devices->devices(); }
    bool sending() const { return !m_queue.isEmpty(); }
    // Why the last send failed, for the sheet; empty otherwise.
    QString errorText() const { return m_errorText; }

    // How long one call of the command line may run before it is stopped.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Looks for kdeconnect-cli on PATH and lists the paired, reachable phones; listed() follows.
    Q_INVOKABLE void refresh();
    // Shares the local files with the phone, one call each, in the given order; they are
    // recorded as handed out first. sent() when all went, failed() at the first that did not.
    Q_INVOKABLE void send(const QString &deviceId, const QList<QUrl> &files);

signals:
    void servicesChanged();
    void devicesChanged();
    void sendingChanged();
    void errorTextChanged();
    void listed();
    void sent();
    void failed();

private:
    using Finished = void (PhoneShare::*)(bool ok, const QByteArray &output);
    void run(const QStringList &arguments, Finished finished);
    void listingFinished(bool ok, const QByteArray &output);
    void sendNext();
    void shareFinished(bool ok, const QByteArray &output);
    void setErrorText(const QString &text);

    ShareServices *m_services;
    PhoneDeviceListModel *m_devices;
    QString m_program;
    QPointer<QProcess> m_process;
    QTimer *m_timer;
    int m_timeoutMs = 15000;
    QString m_deviceId;
    QString m_deviceName;
    QStringList m_queue;
    QString m_errorText;
};

} // namespace vistrel
