#pragma once

#include "app/shell/AppServices.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// The Settings screen's model: its addresses and footer lines, whether the companion camera app
// is installed (asked again each time the screen appears), the visits it reports and the pages it
// opens. A page that cannot be opened (no browser is installed) is said in `openFailure`. The
// root view makes it and hands it to the Settings screen and the rating dialog, whose pages it
// opens too.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Set once, as the root view makes the model.
    Q_PROPERTY(vistrel::AppServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(QUrl shareUrl READ shareUrl NOTIFY servicesChanged)
    Q_PROPERTY(QUrl reviewUrl READ reviewUrl NOTIFY servicesChanged)
    Q_PROPERTY(QString makerCity READ makerCity NOTIFY servicesChanged)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY servicesChanged)
    Q_PROPERTY(bool companionInstalled READ isCompanionInstalled NOTIFY companionInstalledChanged)
    Q_PROPERTY(QString openFailure READ openFailure NOTIFY openFailureChanged)

public:
    // The companion app's address schemes ("orvane.lumet://", "didozuvi://").
    static constexpr const char *companionSchemes[] = {"orvane.lumet", "didozuvi"};

    explicit SettingsViewModel(AppServices *services = nullptr, QObject *parent = nullptr);
    ~SettingsViewModel() override;

    AppServices *services() const { return m_services; }
    void setServices(AppServices *services);

    QUrl shareUrl() const { return links().programPage; }
    QUrl reviewUrl() const { return links().reviewPage; }
    QString makerCity() const { return links().makerCity; }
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

signals:
    void servicesChanged();
    void companionInstalledChanged();
    void openFailureChanged();

private:
    // The addresses of the services; none before they come.
    SettingsLinks links() const;
    bool open(const QUrl &url);
    void setOpenFailure(const QString &failure);

    AppServices *m_services = nullptr;
    bool m_companionInstalled = false;
    QString m_openFailure;
};

} // namespace vistrel
