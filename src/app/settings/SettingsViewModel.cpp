/*
 * Gives the Settings screen its addresses, version line and companion state from the app's
 * services, and opens its pages. Until the services are set, the getters return empty values and
 * nothing opens. Both page calls end in open(), which sets or clears the failure text.
 */
#include "app/settings/SettingsViewModel.h"

#include "core/analytics/AnalyticsManager.h"

namespace vistrel {

SettingsViewModel::SettingsViewModel(AppServices *services, QObject *parent)
    : QObject(parent)
{
    setServices(services);
}

SettingsViewModel::~SettingsViewModel() = default;

void SettingsViewModel::setServices(AppServices *services)
{
    if (m_services || !services)
        return;
    m_services = services;
    emit servicesChanged();
}

SettingsLinks SettingsViewModel::links() const
{
    return m_services ? m_services->environment().settingsLinks : SettingsLinks{};
}

QString SettingsViewModel::versionLine() const
{
    if (!m_services)
        return {};
    const AppEnvironment &environment = m_services->environment();
    return tr("Version %1 (%2)").arg(environment.version, environment.buildNumber);
}

void SettingsViewModel::settingsShown()
{
    if (!m_services)
        return;
    m_services->environment().analytics->logVisit(VisitEvent::settings);
    refreshCompanion();
}

void SettingsViewModel::refreshCompanion()
{
    // With no services or no handler check, the companion counts as not installed.
    const auto handlesScheme = m_services ? m_services->environment().handlesScheme : nullptr;
    bool installed = false;
    if (handlesScheme) {
        for (const char *scheme : companionSchemes) {
            const QUrl address(QLatin1String(scheme) + QStringLiteral("://"));
            // An address that cannot be formed counts as not installed.
            if (address.isValid() && !address.scheme().isEmpty() && handlesScheme(address.scheme())) {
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
    if (!m_services)
        return false;
    // Logged before opening, so the visit counts even when the page cannot be opened.
    m_services->environment().analytics->logVisit(VisitEvent::promotion);
    return open(links().companionStorePage);
}

bool SettingsViewModel::openReviewPage() { return open(links().reviewPage); }

bool SettingsViewModel::open(const QUrl &url)
{
    const auto openLink = m_services ? m_services->environment().openLink : nullptr;
    // Returns before openFailure is touched, so its text stays as it was.
    if (url.isEmpty() || !openLink)
        return false;
    if (openLink(url)) {
        setOpenFailure(QString());
        return true;
    }
    // Only the host is named, not the whole address.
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

} // namespace vistrel
