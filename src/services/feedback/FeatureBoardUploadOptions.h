#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace vistrel {

// How the board's proposals and votes are sent to a board server. The defaults are the app's;
// tests shorten the times and point the upload at a loopback server.
struct FeatureBoardUploadOptions {
    QString apiKey; // empty: nothing is sent
    QUrl uploadUrl; // https, or http to a loopback address; anything else sends nothing
    int batchSize = 20;
    std::chrono::milliseconds firstRetryDelay{30000};    // doubled after each failed upload ...
    std::chrono::milliseconds longestRetryDelay{600000}; // ... up to this
    std::chrono::milliseconds uploadTimeout{60000};

    // Whether a key and an acceptable address are both configured.
    bool sends() const;
};

} // namespace vistrel
