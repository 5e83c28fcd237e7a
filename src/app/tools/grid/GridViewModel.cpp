/*
 * Cuts the placed photo into grid tiles, writes them as files and, for a share, steps through them
 * one at a time. runExport fixes the layout and gives m_export a worker step, makeGridExport, and
 * a result step: deliver for a save, presentTiles for a share. Preview images stay in grid order
 * while the files run in reverse. m_selectedShareIndex counts in grid order, from the last tile
 * down to 0, then -1 once all are posted, and the sheet's numbers and next file are derived from
 * it.
 */
#include "app/tools/grid/GridViewModel.h"

#include "media/TextConversion.h"
#include "app/tools/grid/GridLayoutListModel.h"
#include "core/analytics/AnalyticsManager.h"
#include "media/tools/GridTiles.h"
#include "media/tools/PhotoRegion.h"

#include <algorithm>

namespace vistrel {

namespace {

std::string optionsText(GridLayoutOption layout) { return "layout=" + layoutLabel(layout); }

// What a worker made of one grid export: the tiles in grid order, and the files written in
// posting order (none when there were no tiles to write).
struct GridExport {
    QList<QImage> tiles;
    std::optional<QList<QUrl>> files;
};

// Cuts the tiles and reports what went wrong on the way: a failed step, or fewer tiles than the
// layout has (also kept as a non-fatal error).
GridTiles cutTiles(const QImage &photo, const ViewportPlacement &placement, GridLayoutOption layout,
                   const ToolExport::FailureReport &report, AnalyticsManager &analytics)
{
    GridTiles tiles = generateGridTiles(photo, placement, layout);
    if (const auto &failure = tiles.plan.failure)
        report(*failure);
    if (const auto &mismatch = tiles.plan.mismatch) {
        report(*mismatch);
        analytics.logError(std::string(exportMismatchDomain), exportMismatchCode,
                           {{AppParameterKey::feature_name, std::string(analyticsName(Tool::grid))},
                            {AppParameterKey::export_expected, std::int64_t(tiles.plan.expectedCount)},
                            {AppParameterKey::export_actual, std::int64_t(tiles.images.size())}});
    }
    return tiles;
}

// Runs on a worker: the tiles, written bottom-right first so that they are posted, and listed
// by the library, in that order.
GridExport makeGridExport(const QImage &photo, const ViewportPlacement &placement, GridLayoutOption layout,
                          const ToolExport::FileWriter &write, const ToolExport::FailureReport &report,
                          AnalyticsManager &analytics)
{
    const GridTiles tiles = cutTiles(photo, placement, layout, report, analytics);
    const std::vector<Rect> &cut = tiles.plan.tiles;
    // The images keep grid order for the previews while the regions are reversed for the files:
    // with six tiles, files[0] holds tile 5 and files[5] holds tile 0. nextShareItems relies on
    // this mirroring.
    return {tiles.images, ToolExport::writePictures(write, photo, regionPlan({cut.rbegin(), cut.rend()}))};
}

} // namespace

GridViewModel::GridViewModel(AppServices *services, QThreadPool *exportPool, QObject *parent)
    : ToolViewModel(Tool::grid, exportPool, parent)
    , m_layoutOptions(new GridLayoutListModel(this))
{
    // preparedShareFileURLs reads the flow's share items directly, so the flow's change signal has
    // to be passed on as that property's own.
    connect(&m_export, &ToolExport::shareItemsChanged, this, &GridViewModel::shareStateChanged);
    // The posting sheet closed: the prepared tiles go with the flow's files.
    connect(&m_export, &ToolExport::shareSheetDismissed, this, &GridViewModel::clearTiles);
    // Done in this constructor's body, once the members exist: a virtual call from the base
    // constructor would not reach this class's servicesAttached.
    setServices(services);
}

void GridViewModel::servicesAttached(const AppEnvironment &environment)
{
    // The storage is replaced before the value is read, so the layout comes from the attached
    // settings. It goes straight into m_layout, not through setLayout, which would write it back.
    m_storage = GridDefaultsStorage(environment.preferences.suite);
    const GridLayoutOption stored = m_storage.layout.value();
    if (std::exchange(m_layout, stored) != stored)
        emit layoutChanged();
}

void GridViewModel::setLayout(GridLayoutOption layout)
{
    // Compared before m_layout is overwritten. The choice is stored even when it equals the
    // current one, and the signal comes last, so its handlers find the new layout both here and in
    // the storage.
    const bool changed = layout != m_layout;
    m_layout = layout;
    m_storage.layout.set(layout);
    if (changed)
        emit layoutChanged();
}

QString GridViewModel::layoutRawValue() const { return toQString(rawValue(m_layout)); }

void GridViewModel::setLayoutRawValue(const QString &raw)
{
    // A raw value that matches no layout is ignored: the current layout stays, and nothing is
    // stored or announced.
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
    // The aspect is width / height, so the tallest canvas has the smallest value. The starting
    // value takes part in the minimum and must therefore be the aspect of a real layout.
    double tallest = canvasAspectRatio(GridLayoutOption{});
    for (const GridLayoutOption layout : allCases<GridLayoutOption>())
        tallest = std::min(tallest, canvasAspectRatio(layout));
    return tallest;
}

void GridViewModel::logExportEvent(ExportAction action)
{
    m_export.logEvent(action, {{AppParameterKey::grid_type, layoutLabel(m_layout)}});
}

void GridViewModel::runExport(ExportAction action, const QImage &photo, const ViewportPlacement &placement)
{
    logExportEvent(action);
    // The layout is copied once, so cutting, presenting and the option texts agree even if the
    // user picks another layout while the worker runs.
    const GridLayoutOption layout = m_layout;
    // The worker gets its own copies of the photo, placement and layout and does not touch this
    // model. The analytics manager is passed by pointer, so it must outlive the export.
    const auto make = [photo, placement, layout, write = m_export.fileWriter(action), report = m_export.failureReport(),
                       analytics = &m_export.analytics()] {
        return makeGridExport(photo, placement, layout, write, report, *analytics);
    };
    if (action == ExportAction::share) {
        m_export.run(make,
                     [this, layout](const GridExport &result) { presentTiles(result.tiles, result.files, layout); });
        return;
    }
    m_export.run(make, [this, layout](const GridExport &result) {
        m_export.deliver(ExportAction::save, result.files, optionsText(layout), optionsText(layout));
    });
}

void GridViewModel::presentTiles(const QList<QImage> &tiles, const std::optional<QList<QUrl>> &written,
                                 GridLayoutOption layout)
{
    // No tiles at all is reported as its own failure, before the file count is compared: zero
    // files for zero tiles would otherwise pass as a complete set.
    if (tiles.isEmpty())
        return m_export.fail(ExportAction::share,
                             makeExportFailure(ExportFailureId::gridShareNoTiles, {optionsText(layout)}));
    // Missing files count as an empty list, which ends in the mismatch branch below because there
    // is at least one tile here.
    const QList<QUrl> files = written.value_or(QList<QUrl>());
    if (files.size() == tiles.size()) {
        // The tiles and the index are set before the sheet is presented, since a change of the
        // share items is forwarded as shareStateChanged and its handlers read both. Six tiles
        // start at index 5, whose file is files[0].
        m_sharePreviewImages = tiles;
        m_selectedShareIndex = std::max(0, int(tiles.size()) - 1);
        m_export.presentShareSheet(files);
        emit shareStateChanged();
        return;
    }
    // Posting needs every tile: a partial set is let go.
    m_sharePreviewImages.clear();
    // The flow's share items are emptied along with the previews, so that no file of the partial
    // set stays listed when the failure is reported.
    m_export.setShareItems({});
    emit shareStateChanged();
    m_export.fail(ExportAction::share,
                  makeExportFailure(ExportFailureId::gridShareFileCountMismatch,
                                    {optionsText(layout), std::to_string(tiles.size()), std::to_string(files.size())}));
}

// Counts in posting order, from 1: of six tiles, index 5 gives 1 and index 0 gives 6. Once all are
// posted (-1) it stays at 6, and without tiles it is 1.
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
    // The tiles after the selected one in grid order are the posted ones: of six, index 5 gives 0,
    // index 0 gives 5, and -1 gives 6 without a case of its own.
    return std::clamp(count - m_selectedShareIndex - 1, 0, count);
}

// Looks up the file without moving on; advanceShareIndex does that. An empty list means either
// that all tiles are posted, or that no file matches the index, which also sets the toast.
QList<QUrl> GridViewModel::nextShareItems()
{
    if (m_selectedShareIndex < 0)
        return {};
    const QList<QUrl> files = m_export.shareItems();
    // Turns the grid index into a place in the reversed file list: with six files, index 5 gives
    // entry 0 and index 0 gives entry 5. With no files, index 0 gives -1 and is caught below.
    const qsizetype entry = files.size() - 1 - m_selectedShareIndex;
    if (entry < 0 || entry >= files.size()) {
        m_export.setToastMessage(tr("Unable to share"));
        return {};
    }
    return {files[entry]};
}

void GridViewModel::advanceShareIndex()
{
    if (m_sharePreviewImages.isEmpty())
        return;
    // Moves back through the grid, 5, 4, ... 0, and then to -1 for all posted. At -1 a further
    // call changes nothing and emits nothing.
    if (m_selectedShareIndex > 0)
        setSelectedShareIndex(m_selectedShareIndex - 1);
    else if (m_selectedShareIndex != -1)
        setSelectedShareIndex(-1);
}

void GridViewModel::clearTiles()
{
    m_sharePreviewImages.clear();
    // Back to 0 rather than -1: with no previews left the counts no longer depend on the index,
    // and -1 stands for a finished posting.
    m_selectedShareIndex = 0;
    emit shareStateChanged();
}

void GridViewModel::setSelectedShareIndex(int index)
{
    m_selectedShareIndex = index;
    emit shareStateChanged();
}

} // namespace vistrel
