#pragma once

#include "app/settings/SettingsLinks.h"
#include "services/links/LinkOpener.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

class FeatureBoardClient;
class FeatureRequestViewModel;

// The Settings screen's model, one for the app: its addresses and footer lines, whether the
// companion camera app is installed (asked again each time the screen appears), the visits it
// reports and the pages it opens. A page that cannot be opened (no browser is installed) is said
// in `openFailure`.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl shareUrl READ shareUrl CONSTANT)
    Q_PROPERTY(QUrl reviewUrl READ reviewUrl CONSTANT)
    Q_PROPERTY(QString makerCity READ makerCity CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(bool companionInstalled READ isCompanionInstalled NOTIFY companionInstalledChanged)
    Q_PROPERTY(QString openFailure READ openFailure NOTIFY openFailureChanged)

public:
    // The companion app's address schemes ("orvane.lumet://", "didozuvi://").
    static constexpr const char *companionSchemes[] = {"orvane.lumet", "didozuvi"};

    struct Services {
        SettingsLinks links;
        LinkOpener openLink;
        std::function<bool(const QString &scheme)> handlesScheme;
        FeatureBoardClient *board = nullptr;
        QString shortVersion;
        QString buildNumber;
    };

    explicit SettingsViewModel(Services services, QObject *parent = nullptr);
    ~SettingsViewModel() override;

    // The instance composeApp() built; never a second one.
    static SettingsViewModel *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QUrl shareUrl() const { return m_services.links.programPage; }
    QUrl reviewUrl() const { return m_services.links.reviewPage; }
    QString makerCity() const { return m_services.links.makerCity; }
    // "Version 1.0.0 (1)".
    QString versionLine() const;
    bool isCompanionInstalled() const { return m_companionInstalled; }
    // Why the last page could not be opened, in plain words; empty otherwise.
    QString openFailure() const { return m_openFailure; }

    // The screen appeared: reports the visit, then asks again whether the companion is installed.
    Q_INVOKABLE void settingsShown();
    // The companion card was tapped: reports the visit, then opens the store page, installed or not.
    Q_INVOKABLE bool openCompanionStore();
    Q_INVOKABLE bool openReviewPage();
    // The failure has been shown.
    Q_INVOKABLE void clearOpenFailure();
    // Asks the desktop whether the companion app has a handler for either of its schemes.
    Q_INVOKABLE void refreshCompanion();

    // The board screen's model; the screen passes itself as the owner.
    Q_INVOKABLE vistrel::FeatureRequestViewModel *featureRequests(QObject *owner) const;

signals:
    void companionInstalledChanged();
    void openFailureChanged();

private:
    bool open(const QUrl &url);
    void setOpenFailure(const QString &failure);

    Services m_services;
    bool m_companionInstalled = false;
    QString m_openFailure;
};

} // namespace vistrel
