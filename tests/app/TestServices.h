#pragma once

#include "app/shell/AppServices.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "media/export/HandedOutFiles.h"

#include <memory>

namespace vistrel::test {

// The app's services as a view model made in a test receives them: the settings in `suite`, the
// exports going to `target`, and the process's analytics fan-out, which a ScopedRecordingAnalytics
// records, and list of handed-out files, as the composition hands them over.
inline std::unique_ptr<AppServices> appServices(std::shared_ptr<PreferenceStore> suite, ExportTarget target = {})
{
    AppEnvironment environment;
    environment.preferences = {std::move(suite), std::make_shared<MemoryPreferenceStore>()};
    environment.exportTarget = std::move(target);
    environment.analytics = &AnalyticsManager::shared();
    environment.handedOutFiles = &HandedOutFiles::shared();
    return std::make_unique<AppServices>(std::move(environment));
}

} // namespace vistrel::test
