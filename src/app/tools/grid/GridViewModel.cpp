#include "app/tools/grid/GridViewModel.h"

#include "core/analytics/AnalyticsManager.h"
#include "media/tools/ExportDiagnostics.h"
#include "media/tools/GridTiles.h"
#include "media/tools/PhotoRegion.h"

#include <algorithm>

namespace vistrel {

namespace {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string optionsText(GridLayoutOption layout) { return "layout=" + layoutLabel(layout); }

// What a worker made of one grid export: the tiles in grid order, and the files written in
// posting order (none when there were no tiles to write).
struct GridExport {
    QList<QImage> tiles;
    std::optional<QList<QUrl>> files;
};

// Cuts the tiles and reports what went wrong on the way: a failed step, or fewer tiles than the
// layout has (also kept as a non-fatal error).
GridTiles cutTiles(const QImage &photo, const ViewportPlacement &placement, GridLayoutOption layout)
{
    GridTiles tiles = generateGridTiles(photo, placement, layout);
    if (const auto &failure = tiles.plan.failure)
        reportExportFailure(Tool::grid, *failure);
    if (const auto &mismatch = tiles.plan.mismatch) {
        reportExportFailure(Tool::grid, *mismatch);
        AnalyticsManager::shared().logError(std::string(exportMismatchDomain), exportMismatchCode,
                                            {{AppParameterKey::feature_name, std::string(analyticsName(Tool::grid))},
                                             {AppParameterKey::export_expected, std::int64_t(tiles.plan.expectedCount)},
                                             {AppParameterKey::export_actual, std::int64_t(tiles.images.size())}});
    }
    return tiles;
}

// Runs on a worker: the tiles, written bottom-right first so that they are posted, and listed
// by the library, in that order.
GridExport makeGridExport(const QImage &photo, const ViewportPlacement &placement, GridLayoutOption layout,
                          const ToolExport::FileWriter &write)
{
    const GridTiles tiles = cutTiles(photo, placement, layout);
    const std::vector<Rect> &cut = tiles.plan.tiles;
    return {tiles.images, ToolExport::writePictures(write, photo, regionPlan({cut.rbegin(), cut.rend()}))};
}

} // namespace

GridViewModel::GridViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target, QObject *parent,
                             QThreadPool *exportPool)
    : QObject(parent)
    , m_storage(std::move(store))
    , m_export(Tool::grid, std::move(target), exportPool)
    , m_layout(m_storage.layout.value())
{
    connect(&m_export, &ToolExport::photoChanged, this, &GridViewModel::photoChanged);
    connect(&m_export, &ToolExport::shareItemsChanged, this, &GridViewModel::shareStateChanged);
    connect(&m_export, &ToolExport::showShareSheetChanged, this, &GridViewModel::showTileShareSheetChanged);
    connect(&m_export, &ToolExport::toastMessageChanged, this, &GridViewModel::toastMessageChanged);
    connect(&m_export, &ToolExport::exportingChanged, this, &GridViewModel::exportingChanged);
    connect(&m_export, &ToolExport::exportFinished, this, &GridViewModel::exportFinished);
    connect(&m_export, &ToolExport::reviewRequested, this, [this](ReviewTrigger trigger) {
        emit reviewRequested(toQString(rawValue(Tool::grid)), toQString(rawValue(trigger)));
    });
}

void GridViewModel::setLayout(GridLayoutOption layout)
{
    const bool changed = layout != m_layout;
    m_layout = layout;
    m_storage.layout.set(layout);
    if (changed)
        emit layoutChanged();
}

QString GridViewModel::layoutRawValue() const { return toQString(rawValue(m_layout)); }

void GridViewModel::setLayoutRawValue(const QString &raw)
{
    if (const auto layout = enumFromRawValue<GridLayoutOption>(raw.toStdString()))
        setLayout(*layout);
}

QList<OptionListModel::Option> GridViewModel::layoutOptionList()
{
    return enumOptions<GridLayoutOption>([](GridLayoutOption layout) { return layoutLabel(layout); });
}

QString GridViewModel::layoutLabelText() const { return QString::fromStdString(layoutLabel(m_layout)); }

int GridViewModel::rowCount() const { return rows(m_layout); }

double GridViewModel::canvasAspect() const { return canvasAspectRatio(m_layout); }

double GridViewModel::tallestCanvasAspect()
{
    double tallest = canvasAspectRatio(GridLayoutOption{});
    for (const GridLayoutOption layout : allCases<GridLayoutOption>())
        tallest = std::min(tallest, canvasAspectRatio(layout));
    return tallest;
}

void GridViewModel::logExportEvent(ExportAction action)
{
    m_export.logEvent(action, {{AppParameterKey::grid_type, layoutLabel(m_layout)}});
}

void GridViewModel::share(const QImage &photo, const ViewportPlacement &placement)
{
    if (m_export.isExporting())
        return;
    logExportEvent(ExportAction::share);
    const GridLayoutOption layout = m_layout;
    m_export.run(
        [photo, placement, layout, write = m_export.fileWriter(ExportAction::share)] {
            return makeGridExport(photo, placement, layout, write);
        },
        [this, layout](const GridExport &result) { presentTiles(result.tiles, result.files, layout); });
}

void GridViewModel::presentTiles(const QList<QImage> &tiles, const std::optional<QList<QUrl>> &written,
                                 GridLayoutOption layout)
{
    if (tiles.isEmpty())
        return m_export.fail(ExportAction::share,
                             makeExportFailure(ExportFailureId::gridShareNoTiles, {optionsText(layout)}));
    const QList<QUrl> files = written.value_or(QList<QUrl>());
    if (files.size() == tiles.size()) {
        m_sharePreviewImages = tiles;
        m_selectedShareIndex = std::max(0, int(tiles.size()) - 1);
        m_export.presentShareSheet(files);
        emit shareStateChanged();
        return;
    }
    // Posting needs every tile: a partial set is let go.
    m_sharePreviewImages.clear();
    m_export.setShareItems({});
    emit shareStateChanged();
    m_export.fail(ExportAction::share,
                  makeExportFailure(ExportFailureId::gridShareFileCountMismatch,
                                    {optionsText(layout), std::to_string(tiles.size()), std::to_string(files.size())}));
}

void GridViewModel::save(const QImage &photo, const ViewportPlacement &placement)
{
    if (m_export.isExporting())
        return;
    logExportEvent(ExportAction::save);
    const GridLayoutOption layout = m_layout;
    m_export.run(
        [photo, placement, layout, write = m_export.fileWriter(ExportAction::save)] {
            return makeGridExport(photo, placement, layout, write);
        },
        [this, layout](const GridExport &result) {
            m_export.deliver(ExportAction::save, result.files, optionsText(layout), optionsText(layout));
        });
}

void GridViewModel::share(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (const auto placement = m_export.placement(viewportSize, scale, offset))
        share(m_export.photo(), *placement);
}

void GridViewModel::save(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (const auto placement = m_export.placement(viewportSize, scale, offset))
        save(m_export.photo(), *placement);
}

int GridViewModel::currentTileNumber() const
{
    const int count = sharePreviewCount();
    if (count == 0)
        return 1;
    if (m_selectedShareIndex < 0)
        return count;
    return std::max(1, count - m_selectedShareIndex);
}

int GridViewModel::sharedTileCount() const
{
    const int count = sharePreviewCount();
    if (count == 0)
        return 0;
    return std::clamp(count - m_selectedShareIndex - 1, 0, count);
}

QList<QUrl> GridViewModel::nextShareItems()
{
    if (m_selectedShareIndex < 0)
        return {};
    const QList<QUrl> files = m_export.shareItems();
    const qsizetype entry = files.size() - 1 - m_selectedShareIndex;
    if (entry < 0 || entry >= files.size()) {
        setToastMessage(tr("Unable to share"));
        return {};
    }
    return {files[entry]};
}

void GridViewModel::advanceShareIndex()
{
    if (m_sharePreviewImages.isEmpty())
        return;
    if (m_selectedShareIndex > 0)
        setSelectedShareIndex(m_selectedShareIndex - 1);
    else if (m_selectedShareIndex != -1)
        setSelectedShareIndex(-1);
}

void GridViewModel::resetShareState()
{
    m_sharePreviewImages.clear();
    if (m_selectedShareIndex != 0)
        m_selectedShareIndex = 0;
    m_export.setShareItems({});
    m_export.setShowShareSheet(false);
    emit shareStateChanged();
    emit reviewRequested(toQString(rawValue(Tool::grid)), toQString(rawValue(ReviewTrigger::share)));
}

void GridViewModel::setSelectedShareIndex(int index)
{
    m_selectedShareIndex = index;
    emit shareStateChanged();
}

} // namespace vistrel
