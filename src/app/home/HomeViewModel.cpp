/*
 * Links the home screen's events to the application's services: visits go to analytics, and a
 * pending launch request is turned into a map for QML. Until setServices has stored a pointer, the
 * methods that need it do nothing or return an empty map.
 */
#include "app/home/HomeViewModel.h"

#include "app/shell/LaunchRequests.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/home/HomeDestination.h"
#include "media/export/ExportFolders.h"
#include "media/export/HandedOutFiles.h"

#include <QVariantMap>

namespace vistrel {

HomeViewModel::HomeViewModel(AppServices *services, QObject *parent)
    : QObject(parent)
    , m_cards(new HomeCardListModel(this))
{
    setServices(services);
}

void HomeViewModel::setServices(AppServices *services)
{
    // The first non-null pointer stays; later calls are ignored and emit nothing.
    if (m_services || !services)
        return;
    m_services = services;
    emit servicesChanged();
}

void HomeViewModel::homeShown()
{
    if (!m_services)
        return;
    m_services->environment().analytics->logVisit(VisitEvent::home);
    clearExportsFolder(*m_services->environment().handedOutFiles);
}

void HomeViewModel::toolShown(int tool)
{
    // The number from QML serves as a position in this list, so a value equal to its size is
    // already out of range.
    const auto tools = allCases<HomeDestination>();
    if (!m_services || tool < 0 || tool >= int(tools.size()))
        return;
    m_services->environment().analytics->logVisit(
        VisitEvent::feature, {{AppParameterKey::feature_name, std::string(analyticsName(tools[size_t(tool)]))}});
}

int HomeViewModel::previewSide(double windowWidth) const { return windowWidth <= 400 ? 70 : 90; }

QVariant HomeViewModel::takeLaunchRequest()
{
    if (!m_services)
        return QVariantMap();
    const ToolLaunchRequest request = m_services->environment().launchRequests->take();
    QVariantMap opened;
    // A destination that matches no tool leaves the key out, so a photo can arrive alone.
    if (const auto tool = enumFromRawValue<HomeDestination>(request.destination.toStdString()))
        opened.insert(QStringLiteral("tool"), int(*tool));
    if (!request.photo.isEmpty())
        opened.insert(QStringLiteral("photo"), request.photo);
    return opened;
}

} // namespace vistrel
