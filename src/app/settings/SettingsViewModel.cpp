#include "app/settings/SettingsViewModel.h"

#include "app/settings/FeatureRequestViewModel.h"
#include "app/shell/QmlSingleton.h"
#include "core/analytics/AnalyticsManager.h"

#include <QQmlEngine>

namespace vistrel {

SettingsViewModel::SettingsViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

SettingsViewModel::~SettingsViewModel() = default;

SettingsViewModel *SettingsViewModel::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return composedSingleton<SettingsViewModel>(qmlEngine);
}

QString SettingsViewModel::versionLine() const
{
    return tr("Version %1 (%2)").arg(m_services.shortVersion, m_services.buildNumber);
}

void SettingsViewModel::settingsShown()
{
    AnalyticsManager::shared().logVisit(VisitEvent::settings);
    refreshCompanion();
}

void SettingsViewModel::refreshCompanion()
{
    bool installed = false;
    if (m_services.handlesScheme) {
        for (const char *scheme : companionSchemes) {
            const QUrl address(QLatin1String(scheme) + QStringLiteral("://"));
            // An address that cannot be formed counts as not installed.
            if (address.isValid() && !address.scheme().isEmpty() && m_services.handlesScheme(address.scheme())) {
                installed = true;
                break;
            }
        }
    }
    if (installed == m_companionInstalled)
        return;
    m_companionInstalled = installed;
    emit companionInstalledChanged();
}

bool SettingsViewModel::openCompanionStore()
{
    AnalyticsManager::shared().logVisit(VisitEvent::promotion);
    return open(m_services.links.companionStorePage);
}

bool SettingsViewModel::openReviewPage() { return open(m_services.links.reviewPage); }

bool SettingsViewModel::open(const QUrl &url)
{
    if (url.isEmpty() || !m_services.openLink)
        return false;
    if (m_services.openLink(url)) {
        setOpenFailure(QString());
        return true;
    }
    setOpenFailure(tr("No web browser is installed to open %1.").arg(url.host()));
    return false;
}

void SettingsViewModel::clearOpenFailure() { setOpenFailure(QString()); }

void SettingsViewModel::setOpenFailure(const QString &failure)
{
    if (failure == m_openFailure)
        return;
    m_openFailure = failure;
    emit openFailureChanged();
}

FeatureRequestViewModel *SettingsViewModel::featureRequests(QObject *owner) const
{
    // Owned by the screen, never by the JavaScript collector.
    auto *model = new FeatureRequestViewModel(m_services.board, owner);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

} // namespace vistrel
