#pragma once

#include <QString>
#include <QUrl>

namespace vistrel {

class InfoDictionary;

// The Settings screen's configuration values: where its rows and the companion card lead, and
// the maker's city of its footer.
struct SettingsLinks {
    QUrl programPage;        // Share Vistrel hands it on
    QUrl reviewPage;         // Write a Review and the rating dialog open it
    QUrl companionStorePage; // the companion camera app's store page
    QString makerCity;

    static SettingsLinks fromInfo(const InfoDictionary &info);
};

} // namespace vistrel
