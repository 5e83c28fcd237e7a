/*
 * Turns the text of a JSON object into typed lookups, where any missing or mistyped entry reads as
 * an empty string instead of an error. The shared dictionary is parsed from the embedded resource
 * once, and the lookups read the parsed object without changing it.
 */
#include "services/info/InfoDictionary.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace vistrel {

const InfoDictionary &InfoDictionary::main()
{
    // An unreadable resource gives empty bytes, which parse to an empty dictionary, so callers get
    // a valid reference either way.
    static const InfoDictionary dictionary = [] {
        QFile file(QStringLiteral(":/Info.json"));
        return fromJson(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    return dictionary;
}

InfoDictionary InfoDictionary::fromJson(const QByteArray &json)
{
    return InfoDictionary(QJsonDocument::fromJson(json).object());
}

InfoDictionary::InfoDictionary(QJsonObject entries)
    : m_entries(std::move(entries))
{
}

QString InfoDictionary::text(const char *name) const { return m_entries.value(QLatin1String(name)).toString(); }

QString InfoDictionary::bundleIdentifier() const
{
    // The identifier names the settings files, so it must be a plain reverse-domain name.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
    QString identifier = text("CFBundleIdentifier");
    // "com.example.app" passes; "a/b" and "a..b" do not and give the fallback.
    if (identifier.isEmpty() || !plainName.match(identifier).hasMatch())
        return QString::fromLatin1(fallbackBundleIdentifier);
    return identifier;
}

QString InfoDictionary::shortVersion() const { return text("CFBundleShortVersionString"); }

QString InfoDictionary::bundleVersion() const { return text("CFBundleVersion"); }

QString InfoDictionary::secret(const char *name) const
{
    return m_entries.value(QStringLiteral("APP_SECRETS")).toObject().value(QLatin1String(name)).toString();
}

} // namespace vistrel
