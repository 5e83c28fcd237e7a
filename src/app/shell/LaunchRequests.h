#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace vistrel {

// A tool screen to open, with a photo to load (from the command line).
struct ToolLaunchRequest {
    QString destination; // a Home destination's raw value: "grid", "panorama", "square", "shotCard";
                         // empty with a photo: the user picks the tool
    QUrl photo;          // empty: the screen opens without a photo
};

// The tool screens the command line asks for: the first launch's, opened as the window appears,
// then each later launch's, handed over while the window runs. Each is taken once.
class LaunchRequests : public QObject {
    Q_OBJECT

public:
    explicit LaunchRequests(ToolLaunchRequest first = {}, QObject *parent = nullptr);

    // A later launch's request (requested() follows); it replaces one not taken yet.
    void offer(const ToolLaunchRequest &request);
    // The request waiting; an empty one after the first call.
    ToolLaunchRequest take();

signals:
    // A request is waiting for take().
    void requested();

private:
    ToolLaunchRequest m_waiting;
};

} // namespace vistrel
