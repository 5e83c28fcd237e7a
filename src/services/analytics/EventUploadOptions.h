#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace vistrel {

// How the analytics event client queues and uploads. The defaults are the app's; tests shorten
// the times and point the upload at a loopback server.
struct EventUploadOptions {
    QString apiKey; // empty: events are queued (up to the capacity) and never sent
    QUrl uploadUrl; // https, or http to a loopback address; anything else sends nothing
    QString databasePath;
    int batchSize = 30; // an upload starts once this many are waiting, and sends at most this many
    std::chrono::milliseconds flushInterval{30000};
    std::chrono::milliseconds firstRetryDelay{30000};    // doubled after each failed upload ...
    std::chrono::milliseconds longestRetryDelay{600000}; // ... up to this
    std::chrono::milliseconds uploadTimeout{60000};
    int capacity = 1000; // the oldest events beyond this are dropped

    static QUrl defaultUploadUrl();
    // Whether events may be sent to this address: the key travels with them, so only over TLS,
    // or in the clear to this machine alone.
    static bool isAcceptableUploadUrl(const QUrl &url);
};

} // namespace vistrel
