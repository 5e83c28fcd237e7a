#include "app/home/HomeViewModel.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/home/HomeDestination.h"
#include "core/home/ToolkitType.h"
#include "media/ExportWriter.h"

#include <QColor>
#include <QVariantMap>

namespace vistrel {
namespace {

QString text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

QColor rgb(std::uint32_t value) { return QColor::fromRgb(QRgb(0xFF000000u | value)); }

} // namespace

HomeViewModel::HomeViewModel(QObject *parent)
    : QObject(parent)
{
}

QVariantList HomeViewModel::cards() const
{
    QVariantList list;
    for (const ToolkitType type : allCases<ToolkitType>()) {
        const ToolkitAppearance look = toolkitAppearance(type);
        list.append(QVariantMap{
            {QStringLiteral("type"), text(rawValue(type))},
            {QStringLiteral("title"), text(look.title)},
            {QStringLiteral("subtitle"), text(look.subtitle)},
            {QStringLiteral("gradientStart"), rgb(look.gradientStart)},
            {QStringLiteral("gradientEnd"), rgb(look.gradientEnd)},
            {QStringLiteral("destination"), text(rawValue(HomeDestination{type}))}, // its own tool's screen
        });
    }
    return list;
}

void HomeViewModel::homeShown()
{
    AnalyticsManager::shared().logVisit(VisitEvent::home);
    clearExportsFolder();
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
