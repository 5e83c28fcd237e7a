#include "app/home/HomeViewModel.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/home/HomeDestination.h"
#include "core/home/ToolkitType.h"
#include "media/export/ExportFolders.h"
#include "media/export/HandedOutFiles.h"

namespace vistrel {

HomeViewModel::HomeViewModel(QObject *parent)
    : QObject(parent)
    , m_cards(new HomeCardListModel(this))
{
}

void HomeViewModel::homeShown()
{
    AnalyticsManager::shared().logVisit(VisitEvent::home);
    clearExportsFolder(HandedOutFiles::shared());
}

void HomeViewModel::toolShown(const QString &destination)
{
    const auto decoded = enumFromRawValue<HomeDestination>(destination.toStdString());
    if (!decoded)
        return;
    AnalyticsManager::shared().logVisit(VisitEvent::feature,
                                        {{AppParameterKey::feature_name, std::string(analyticsName(*decoded))}});
}

int HomeViewModel::previewSide(double windowWidth) const { return windowWidth <= 400 ? 70 : 90; }

} // namespace vistrel
