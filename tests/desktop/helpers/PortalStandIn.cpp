// Stands in for the desktop's services on a test's private session bus, and writes down every
// request it gets as one JSON line, so that a desktop test can check what the program asked for:
//
//   portal_stand_in --file-chooser RECORD --respond CODE [--uri URI]
//       org.freedesktop.portal.Desktop with a FileChooser whose OpenFile answers CODE (0 a file
//       was chosen: URI; 1 cancelled; 2 failed) on the request object, as a portal does
//   portal_stand_in --file-manager RECORD
//       org.freedesktop.FileManager1, whose ShowItems is answered at once
//
// It prints "ready" once its names are on the bus.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {

// Set in main before the service is registered, since a request may arrive as soon as the name is
// on the bus.
QString recordPath;

// The file is opened and closed for each request, so a finished line can be read by the test while
// this program still runs. Compact JSON holds no line breaks, which keeps one request to one line.
// If the file cannot be opened, the request goes unrecorded but is still answered.
void record(const QJsonObject &request)
{
    QFile file(recordPath);
    if (!file.open(QIODevice::Append))
        return;
    file.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
}

// Any D-Bus value as JSON: structures and arrays as arrays, dictionaries as objects, bytes as
// an array of numbers.
QJsonValue json(const QVariant &value);

// Reading moves the argument forward, so every begin needs its matching end and each item can be
// read once. asVariant hands a nested container back as another QDBusArgument, which the QVariant
// overload sends here again. A value of type a(sa(us)) with one entry thus becomes
// [["Images",[[0,"*.jpg"]]]].
QJsonValue json(const QDBusArgument &argument)
{
    switch (argument.currentType()) {
    case QDBusArgument::StructureType: {
        QJsonArray items;
        argument.beginStructure();
        while (!argument.atEnd())
            items << json(argument.asVariant());
        argument.endStructure();
        return items;
    }
    case QDBusArgument::ArrayType: {
        QJsonArray items;
        argument.beginArray();
        while (!argument.atEnd())
            items << json(argument.asVariant());
        argument.endArray();
        return items;
    }
    case QDBusArgument::MapType: {
        QJsonObject items;
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            // The key has to be read before the value. They are read into two variables because
            // the order in which a call's arguments are evaluated is not fixed.
            const QVariant key = argument.asVariant();
            const QVariant value = argument.asVariant();
            argument.endMapEntry();
            items.insert(key.toString(), json(value));
        }
        argument.endMap();
        return items;
    }
    default: return json(argument.asVariant());
    }
}

// Takes off the D-Bus wrappers first, since QJsonValue::fromVariant knows nothing of them. Plain
// strings, numbers and booleans fall through to it at the end.
QJsonValue json(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return json(value.value<QDBusArgument>());
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return json(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QByteArray>()) {
        QJsonArray bytes;
        // Without the cast through uchar, the byte 0xff would be written as -1 instead of 255
        // where char is signed.
        for (const char byte : value.toByteArray())
            bytes << int(uchar(byte));
        return bytes;
    }
    // The map is walked by hand so that values still wrapped in D-Bus types are converted too.
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        QJsonObject items;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            items.insert(it.key(), json(it.value()));
        return items;
    }
    return QJsonValue::fromVariant(value);
}

// QDBusContext gives OpenFile access to the message being handled, and so to its sender. The class
// info sets the interface name under which the slots and the version property are exported.
class FileChooser : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    Q_PROPERTY(uint version READ version)
public:
    FileChooser(uint respond, QString uri)
        : m_respond(respond)
        , m_uri(std::move(uri))
    {
    }
    uint version() const { return 3; }

public slots:
    QDBusObjectPath OpenFile(const QString &parentWindow, const QString &title, const QVariantMap &options)
    {
        QJsonObject request{{"method", "OpenFile"}, {"parent_window", parentWindow}, {"title", title}};
        QJsonObject recordedOptions;
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            recordedOptions.insert(it.key(), json(it.value()));
        request.insert("options", recordedOptions);
        record(request);
        // The request path is built from the caller's bus name and token, so the caller can work
        // it out and listen before it calls. Object paths allow neither colons nor dots: sender
        // ":1.42" with token "t1" gives the ending 1_42/t1.
        QString sender = message().service().mid(1);
        sender.replace('.', '_');
        const QString path =
            "/org/freedesktop/portal/desktop/request/" + sender + '/' + options.value("handle_token").toString();
        // The answer comes after the call has returned, as when a person has picked a file.
        QTimer::singleShot(0, this, [this, path] {
            // The path is captured by value because OpenFile has returned by the time this runs.
            QDBusMessage response = QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            QVariantMap results;
            // Only code 0 carries a file; for other codes the results stay an empty map.
            if (m_respond == 0)
                results.insert("uris", QStringList{m_uri});
            // The order and types matter: the code as an unsigned integer, then the map, make up
            // the signal's signature.
            response << m_respond << results;
            QDBusConnection::sessionBus().send(response);
        });
        // This must be the same path the signal is sent from, or the caller would wait on the
        // wrong object.
        return QDBusObjectPath(path);
    }

private:
    uint m_respond;
    QString m_uri;
};

class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public slots:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        // The slot returns nothing, so Qt sends an empty reply once it is done. The line is
        // therefore written before the caller gets its answer.
        record(QJsonObject{
            {"method", "ShowItems"}, {"uris", QJsonArray::fromStringList(uris)}, {"startup_id", startupId}});
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption chooserOption("file-chooser", "stand in for the file chooser portal", "record");
    const QCommandLineOption managerOption("file-manager", "stand in for the file manager", "record");
    const QCommandLineOption respondOption("respond", "the portal's response code", "code", "0");
    const QCommandLineOption uriOption("uri", "the file the portal's chooser gives", "uri");
    parser.addOptions({chooserOption, managerOption, respondOption, uriOption});
    parser.process(application);

    // This is the application's shared session connection, the same one OpenFile's answer is sent
    // on, so the signal comes from the owner of the portal name.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "portal_stand_in: no session bus\n");
        return 1;
    }
    QObject *service = nullptr;
    QString name;
    QString path;
    if (parser.isSet(chooserOption)) {
        recordPath = parser.value(chooserOption);
        service = new FileChooser(parser.value(respondOption).toUInt(), parser.value(uriOption));
        name = "org.freedesktop.portal.Desktop";
        path = "/org/freedesktop/portal/desktop";
    } else if (parser.isSet(managerOption)) {
        recordPath = parser.value(managerOption);
        service = new FileManager;
        name = "org.freedesktop.FileManager1";
        path = "/org/freedesktop/FileManager1";
    } else {
        // showHelp ends the process with code 2, so service is set whenever the code below is
        // reached. If both options are given, the file chooser wins.
        parser.showHelp(2);
    }
    // The object is registered before the name, so a caller that sees the name appear already
    // finds the object behind it.
    if (!bus.registerObject(path, service, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
        !bus.registerService(name)) {
        std::fprintf(stderr, "portal_stand_in: cannot take %s\n", qPrintable(name));
        return 1;
    }
    std::printf("ready\n");
    // Output to a pipe is buffered and exec does not return while the service runs, so without the
    // flush a waiting test would not see "ready".
    std::fflush(stdout);
    return application.exec();
}

#include "PortalStandIn.moc"
