/*
 * Makes the two results that list no files and no reports; each must replace the default status,
 * which is failed.
 */
#include "media/export/ExportResult.h"

namespace vistrel {

ExportResult ExportResult::needsOtherSource()
{
    ExportResult result;
    result.status = Status::needsOtherSource;
    return result;
}

ExportResult ExportResult::unreadable(const QString &reason)
{
    ExportResult result;
    result.status = Status::unreadable;
    result.unreadableReason = reason;
    return result;
}

} // namespace vistrel
