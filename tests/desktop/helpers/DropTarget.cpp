// Another program on the test's desktop that files are dragged to or from, as a browser's upload
// area or a file manager would be. It writes what it sees as JSON lines to RECORD:
//
//   drop_target --record RECORD [--refuse]     takes (or refuses) what is dropped on it, and
//                                              writes each offered format with its bytes
//   drop_target --record RECORD --drag FILE    drags FILE out when pressed and moved
//
// Its window is titled "Drop target"; it prints "ready" once the window is shown.
#include <QApplication>
#include <QCommandLineParser>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class Target : public QWidget {
public:
    Target(QString record, bool refuse, QString dragFile)
        : m_record(std::move(record))
        , m_refuse(refuse)
        , m_dragFile(std::move(dragFile))
    {
        setWindowTitle("Drop target");
        setAcceptDrops(true);
        // Beside the Vistrel window, which the window manager puts at the top left.
        setGeometry(720, 120, 420, 360);
        setStyleSheet("background: #2050a0;");
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        write({{"event", "enter"}, {"formats", QJsonArray::fromStringList(event->mimeData()->formats())}});
        if (m_refuse)
            event->ignore();
        else
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (m_refuse)
            event->ignore();
        else
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        // Each format is asked for from the source, as a browser reads a drop.
        QJsonObject data;
        for (const QString &format : event->mimeData()->formats())
            data.insert(format, QString::fromLatin1(event->mimeData()->data(format).toBase64()));
        write({{"event", "drop"}, {"data", data}});
        event->acceptProposedAction();
    }
    void mousePressEvent(QMouseEvent *event) override { m_pressedAt = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_dragFile.isEmpty() || (event->position().toPoint() - m_pressedAt).manhattanLength() < 10)
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_dragFile)});
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        write({{"event", "dragged"}, {"action", action == Qt::IgnoreAction ? "ignored" : "taken"}});
    }

private:
    void write(const QJsonObject &line)
    {
        QFile file(m_record);
        if (file.open(QIODevice::Append))
            file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    }

    QString m_record;
    bool m_refuse;
    QString m_dragFile;
    QPoint m_pressedAt;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption recordOption("record", "where to write what happened", "file");
    const QCommandLineOption refuseOption("refuse", "refuse every drop");
    const QCommandLineOption dragOption("drag", "a file to drag out", "file");
    parser.addOptions({recordOption, refuseOption, dragOption});
    parser.process(application);
    if (!parser.isSet(recordOption))
        parser.showHelp(2);
    Target target(parser.value(recordOption), parser.isSet(refuseOption), parser.value(dragOption));
    target.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
