#include "services/system/StateFolder.h"

#include <QDir>

namespace vistrel {

QString stateFolder()
{
    // Only an absolute XDG_STATE_HOME counts, as the base-directory rules say.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/vistrel");
}

} // namespace vistrel
