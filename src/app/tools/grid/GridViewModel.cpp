#include "app/tools/grid/GridViewModel.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/tools/ExportFailure.h"
#include "media/tools/ExportDiagnostics.h"
#include "media/tools/GridTiles.h"

#include <QPointer>

#include <algorithm>

namespace vistrel {

namespace {

constexpr const char *featureName = "grid";

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

void reportFailure(const ExportFailure &failure)
{
    logExportDiagnostic(failure.diagnostic);
    reportExportError(featureName, failure);
}

} // namespace

GridViewModel::GridViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target, QObject *parent)
    : QObject(parent)
    , m_storage(std::move(store))
    , m_target(std::move(target))
    , m_layout(m_storage.layout.value())
{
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

void GridViewModel::setPhoto(const QImage &photo)
{
    m_photo = photo;
    emit photoChanged();
}

QList<QImage> GridViewModel::generateTiles(const QImage &photo, const ViewportPlacement &placement)
{
    GridTiles tiles = generateGridTiles(photo, placement, m_layout);
    if (tiles.plan.failure)
        reportFailure(*tiles.plan.failure);
    if (const auto &mismatch = tiles.plan.mismatch) {
        reportFailure(*mismatch);
        AnalyticsManager::shared().logError("export_mismatch", 90109,
                                            {{AppParameterKey::feature_name, std::string(featureName)},
                                             {AppParameterKey::export_expected, std::int64_t(tiles.plan.expectedCount)},
                                             {AppParameterKey::export_actual, std::int64_t(tiles.images.size())}});
    }
    return tiles.images;
}

void GridViewModel::failExport(const QString &toast, const std::string &diagnostic, const char *domain,
                               std::int64_t code, const std::string &message)
{
    setToastMessage(toast);
    logExportDiagnostic(diagnostic);
    reportExportError(featureName, {domain, code, message, diagnostic});
}

void GridViewModel::share(const QImage &photo, const ViewportPlacement &placement)
{
    const std::string label = layoutLabel(m_layout);
    AnalyticsManager::shared().logEvent(AppEvent::share, {{AppParameterKey::feature_name, std::string(featureName)},
                                                          {AppParameterKey::share_type, std::string("instagram")},
                                                          {AppParameterKey::grid_type, label}});
    const QList<QImage> tiles = generateTiles(photo, placement);
    if (tiles.isEmpty()) {
        failExport(tr("Unable to share"), "Share export failed: unable to generate grid output images. layout=" + label,
                   gridExportValidationDomain, 91001, "Unable to generate grid output images for share.");
        return;
    }
    m_sharePreviewImages = tiles;
    QList<QImage> postingOrder = tiles;
    std::reverse(postingOrder.begin(), postingOrder.end());
    m_preparedShareFileURLs = m_target.writeFiles(postingOrder, QStringLiteral("grid-tile"));
    const auto written = m_preparedShareFileURLs.size();
    if (written == tiles.size()) {
        m_selectedShareIndex = std::max(0, int(tiles.size()) - 1);
        emit shareStateChanged();
        setShowTileShareSheet(true);
        return;
    }
    m_preparedShareFileURLs.clear();
    m_sharePreviewImages.clear();
    emit shareStateChanged();
    const std::string expected = std::to_string(tiles.size());
    const std::string actual = std::to_string(written);
    failExport(tr("Unable to share"),
               "Share export failed: temporary file count mismatch. expected=" + expected + ", actual=" + actual +
                   ", layout=" + label,
               "grid_file_write", 91002,
               "Temporary share file count mismatch. expected=" + expected + ", actual=" + actual + ".");
}

void GridViewModel::save(const QImage &photo, const ViewportPlacement &placement)
{
    const std::string label = layoutLabel(m_layout);
    AnalyticsManager::shared().logEvent(AppEvent::save, {{AppParameterKey::feature_name, std::string(featureName)},
                                                         {AppParameterKey::share_type, std::string("camera_roll")},
                                                         {AppParameterKey::grid_type, label}});
    QList<QImage> tiles = generateTiles(photo, placement);
    if (tiles.isEmpty()) {
        failExport(tr("Unable to save"), "Save export failed: unable to generate grid output images. layout=" + label,
                   gridExportValidationDomain, 91003, "Unable to generate grid output images for save.");
        return;
    }
    // Posting order, so that the library lists the bottom-right tile first.
    std::reverse(tiles.begin(), tiles.end());
    const QList<QUrl> urls = m_target.writeFiles(tiles, QStringLiteral("grid"));
    if (urls.isEmpty()) {
        failExport(tr("Unable to save"), "Save export failed: no files written to temporary directory. layout=" + label,
                   "grid_file_write", 91004, "No files were written to temporary directory for save.");
        return;
    }
    const QPointer<GridViewModel> self(this);
    const qsizetype urlCount = urls.size();
    m_target.saveToLibrary(urls, [self, urlCount, label](bool success) {
        if (!self)
            return;
        if (success) {
            self->setToastMessage(tr("Saved to Photos"));
            return;
        }
        const std::string count = std::to_string(urlCount);
        self->failExport(tr("Unable to save"),
                         "Save export failed: photo library write unsuccessful. urlCount=" + count +
                             ", layout=" + label,
                         "grid_photo_save", 91005, "Photo library write unsuccessful. urlCount=" + count + ".");
    });
}

void GridViewModel::share(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (m_photo.isNull())
        return;
    share(m_photo, {{viewportSize.width(), viewportSize.height()}, scale, {offset.width(), offset.height()}});
}

void GridViewModel::save(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (m_photo.isNull())
        return;
    save(m_photo, {{viewportSize.width(), viewportSize.height()}, scale, {offset.width(), offset.height()}});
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
    const qsizetype entry = m_preparedShareFileURLs.size() - 1 - m_selectedShareIndex;
    if (entry < 0 || entry >= m_preparedShareFileURLs.size()) {
        setToastMessage(tr("Unable to share"));
        return {};
    }
    return {m_preparedShareFileURLs[entry]};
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
    m_preparedShareFileURLs.clear();
    emit shareStateChanged();
}

void GridViewModel::setSelectedShareIndex(int index)
{
    m_selectedShareIndex = index;
    emit shareStateChanged();
}

void GridViewModel::setShowTileShareSheet(bool show)
{
    if (show == m_showTileShareSheet)
        return;
    m_showTileShareSheet = show;
    emit showTileShareSheetChanged();
}

void GridViewModel::setToastMessage(const QString &message)
{
    if (message == m_toastMessage)
        return;
    m_toastMessage = message;
    emit toastMessageChanged();
}

} // namespace vistrel
