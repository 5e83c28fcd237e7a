/*
 * Joins a tool's photo loader to its export flow and starts the tool's exports. A loaded photo
 * goes from the loader into the flow, and the flow's signals are passed on to the screen.
 * setServices() must come before any export, because share() and save() do nothing without
 * services. exportPhoto() turns the canvas's window size, zoom and pan into a placement, and
 * runExport() takes over from there.
 */
#include "app/tools/frame/ToolViewModel.h"

#include "media/TextConversion.h"
#include "core/analytics/AnalyticsManager.h"

namespace vistrel {

ToolViewModel::ToolViewModel(Tool tool, QThreadPool *exportPool, QObject *parent)
    : QObject(parent)
    , m_export(tool, exportPool)
    , m_loader(new PhotoLoader(nullptr, nullptr, this))
{
    // Direct: the model holds the new photo before the loader says the full photo is ready.
    connect(m_loader, &PhotoLoader::photoReady, this, [this](const Photo &photo) { setPhoto(photo); });
    connect(&m_export, &ToolExport::photoChanged, this, &ToolViewModel::photoChanged);
    connect(&m_export, &ToolExport::exportFinished, this, &ToolViewModel::exportFinished);
    connect(&m_export, &ToolExport::reviewRequested, this, [this](ReviewTrigger trigger) {
        emit reviewRequested(toQString(rawValue(m_export.tool())), toQString(rawValue(trigger)));
    });
}

ToolViewModel::~ToolViewModel() = default;

void ToolViewModel::setServices(AppServices *services)
{
    // Services are taken once: a null or a second call is ignored, so the connections below are
    // never doubled.
    if (m_services || !services)
        return;
    m_services = services;
    const AppEnvironment &environment = services->environment();
    m_export.attach(environment.exportTarget, *environment.analytics);
    m_loader->setPreferences(environment.preferences.standard);
    m_keepsHdr.emplace(UserDefaultKey::exportKeepsHdr, true, environment.preferences.suite);
    // The stored choice replaces the flow's own setting, and the signal goes out only when the two
    // differ.
    if (m_keepsHdr->value() != m_export.keepsGainMap()) {
        m_export.setKeepsGainMap(m_keepsHdr->value());
        emit keepsHdrChanged();
    }
    // Captured by value, so the connection keeps its own copy of the function.
    if (const auto requestReview = environment.requestReview) {
        connect(&m_export, &ToolExport::reviewRequested, this,
                [this, requestReview](ReviewTrigger trigger) { requestReview(tool(), trigger); });
    }
    // Called once the flow, the loader and the stored choice are set up, so it can rely on them;
    // servicesChanged comes last.
    servicesAttached(environment);
    emit servicesChanged();
}

void ToolViewModel::setPhoto(const Photo &photo)
{
    // An HDR photo's exports keep its gain map, which covers the whole photo.
    std::optional<ExportGainMap> gainMap;
    // Without both the gain map and its inner map, the flow gets none, which also clears the
    // previous photo's. For a 4000 x 3000 image the area is (0, 0, 4000, 3000), in the photo's
    // pixels.
    if (photo.gainMap && photo.gainMap->map)
        gainMap = ExportGainMap{
            photo.gainMap->pixels, photo.gainMap->map->metadata, QRectF(QPointF(), photo.image.size()), {}};
    m_export.setPhoto(photo.image, photo.iccProfile, std::move(gainMap));
}

void ToolViewModel::setKeepsHdr(bool keeps)
{
    if (keeps == m_export.keepsGainMap())
        return;
    m_export.setKeepsGainMap(keeps);
    // Before setServices() there is no store to write to, and the choice lives only in the flow.
    if (m_keepsHdr)
        m_keepsHdr->set(keeps);
    emit keepsHdrChanged();
}

void ToolViewModel::exportPhoto(Action action, const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    // Without a photo there is no placement, and the request is dropped silently.
    if (const auto placement = m_export.placement(viewportSize, scale, offset)) {
        if (action == Share)
            share(m_export.photo(), *placement);
        else
            save(m_export.photo(), *placement);
    }
}

void ToolViewModel::share(const QImage &photo, const ViewportPlacement &placement)
{
    // Checking here keeps a second tap during an export from reaching runExport() at all, before
    // the flow's own run() would refuse it.
    if (m_services && !m_export.isExporting())
        runExport(ExportAction::share, photo, placement);
}

void ToolViewModel::save(const QImage &photo, const ViewportPlacement &placement)
{
    if (m_services && !m_export.isExporting())
        runExport(ExportAction::save, photo, placement);
}

} // namespace vistrel
