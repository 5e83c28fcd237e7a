#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace vistrel {

// Names of the entries of "APP_SECRETS".
namespace AppSecret {
inline constexpr const char *amplitudeApiKey = "AMPLITUDE_API_KEY";
inline constexpr const char *featureBoardApiKey = "FEATURE_BOARD_API_KEY";
inline constexpr const char *featureBoardUrl = "FEATURE_BOARD_URL";
inline constexpr const char *analyticsUploadUrl = "ANALYTICS_UPLOAD_URL";
} // namespace AppSecret

// Names of the public configuration entries: the addresses the Settings screen opens and the
// maker's city of its footer.
namespace InfoKey {
inline constexpr const char *programPage = "VistrelProgramPage";
inline constexpr const char *reviewPage = "VistrelReviewPage";
inline constexpr const char *companionStorePage = "VistrelCompanionStorePage";
inline constexpr const char *makerCity = "VistrelMakerCity";
} // namespace InfoKey

// The application's information dictionary: the compiled-in Info.json with the bundle
// identifier, the versions and the back-end keys of "APP_SECRETS".
class InfoDictionary {
public:
    static constexpr const char *fallbackBundleIdentifier = "com.dorwick.vistrel";

    // The dictionary compiled into the binary, read once on first use.
    static const InfoDictionary &main();
    // A dictionary from JSON text; anything that is not a JSON object reads as an empty one.
    static InfoDictionary fromJson(const QByteArray &json);

    InfoDictionary() = default;

    // The bundle identifier, or the fixed one when the entry is missing or unusable in a file name.
    QString bundleIdentifier() const;
    QString shortVersion() const;
    QString bundleVersion() const;
    // A top-level text entry (InfoKey); empty when missing or not text.
    QString value(const char *name) const { return text(name); }
    // An entry of "APP_SECRETS"; empty when the dictionary, the entry or its text is missing.
    QString secret(const char *name) const;

private:
    explicit InfoDictionary(QJsonObject entries);
    QString text(const char *name) const;

    QJsonObject m_entries;
};

} // namespace vistrel
