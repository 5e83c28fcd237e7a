#include "app/tools/export/ToolExport.h"

#include "core/analytics/AnalyticsManager.h"
#include "media/tools/ExportDiagnostics.h"

#include <QPointer>

namespace vistrel {
namespace {

QString failureToast(ExportAction action)
{
    return action == ExportAction::share ? ToolExport::tr("Unable to share") : ToolExport::tr("Unable to save");
}

} // namespace

ToolExport::ToolExport(Tool tool, ExportTarget target, QObject *parent)
    : QObject(parent)
    , m_tool(tool)
    , m_target(std::move(target))
{
}

void ToolExport::setPhoto(const QImage &photo)
{
    m_photo = photo;
    emit photoChanged();
}

std::optional<ViewportPlacement> ToolExport::placement(const QSizeF &viewportSize, double scale,
                                                       const QSizeF &offset) const
{
    if (m_photo.isNull())
        return std::nullopt;
    return ViewportPlacement{{viewportSize.width(), viewportSize.height()}, scale, {offset.width(), offset.height()}};
}

void ToolExport::setToastMessage(const QString &message)
{
    if (message == m_toastMessage)
        return;
    m_toastMessage = message;
    emit toastMessageChanged();
}

void ToolExport::setShareItems(const QList<QUrl> &items)
{
    if (items == m_shareItems)
        return;
    m_shareItems = items;
    emit shareItemsChanged();
}

void ToolExport::setShowShareSheet(bool show)
{
    if (show == m_showShareSheet)
        return;
    m_showShareSheet = show;
    emit showShareSheetChanged();
}

void ToolExport::logEvent(ExportAction action, const ParameterMap &toolParameters) const
{
    ParameterMap parameters = toolParameters;
    parameters[AppParameterKey::feature_name] = std::string(analyticsName(m_tool));
    parameters[AppParameterKey::share_type] = std::string(shareType(action));
    AnalyticsManager::shared().logEvent(action == ExportAction::share ? AppEvent::share : AppEvent::save, parameters);
}

void ToolExport::report(const std::optional<ExportFailure> &failure) const
{
    if (failure)
        reportExportFailure(m_tool, *failure);
}

void ToolExport::fail(ExportAction action, const ExportFailure &failure)
{
    setToastMessage(failureToast(action));
    report(failure);
}

QList<QUrl> ToolExport::writeFiles(const QList<QImage> &images, ExportAction action) const
{
    return m_target.writeFiles(images, exportFeatureName(m_tool, action));
}

void ToolExport::failAt(ExportAction action, ExportStep step, std::initializer_list<std::string_view> values)
{
    if (const auto id = exportPathFailure(m_tool, action, step))
        fail(action, makeExportFailure(*id, values));
    else
        setToastMessage(failureToast(action)); // a step the tool reports nothing for
}

void ToolExport::deliver(ExportAction action, const QList<QImage> &images, const std::string &options,
                         const std::string &libraryOptions)
{
    if (images.isEmpty())
        return failAt(action, ExportStep::output, {options});
    deliverFiles(action, writeFiles(images, action), options, libraryOptions);
}

void ToolExport::deliverFiles(ExportAction action, const QList<QUrl> &files, const std::string &options,
                              const std::string &libraryOptions)
{
    if (files.isEmpty())
        return failAt(action, ExportStep::files, {options});
    if (action == ExportAction::share)
        presentShareSheet(files);
    else
        saveToLibrary(files, libraryOptions);
}

void ToolExport::presentShareSheet(const QList<QUrl> &files)
{
    setShareItems(files);
    setShowShareSheet(true);
}

void ToolExport::dismissShareSheet()
{
    setShowShareSheet(false);
    setShareItems({});
    emit reviewRequested(ReviewTrigger::share);
}

void ToolExport::saveToLibrary(const QList<QUrl> &files, const std::string &options)
{
    const QPointer<ToolExport> self(this);
    m_target.saveToLibrary(files, [self, count = std::to_string(files.size()), options](bool success) {
        if (!self)
            return;
        if (success) {
            emit self->reviewRequested(ReviewTrigger::save);
            self->setToastMessage(tr("Saved to Photos"));
            return;
        }
        self->failAt(ExportAction::save, ExportStep::library, {options, count});
    });
}

} // namespace vistrel
