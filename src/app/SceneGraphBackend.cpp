/*
 * Decides before any window exists whether Qt Quick should draw in software, from two environment
 * variables and the device folder.
 */
#include "app/SceneGraphBackend.h"

#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace vistrel::app {

bool prefersSoftwareSceneGraph(const QString &driFolder, const QByteArray &quickBackend, const QByteArray &rhiBackend)
{
    if (!quickBackend.isEmpty() || !rhiBackend.isEmpty())
        return false;
    // Device nodes are listed only with QDir::System. A folder that does not exist gives an empty
    // list too, and so also chooses software.
    return QDir(driFolder).entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files).isEmpty();
}

void chooseSceneGraphBackend()
{
    if (prefersSoftwareSceneGraph(QStringLiteral("/dev/dri"), qgetenv("QT_QUICK_BACKEND"), qgetenv("QSG_RHI_BACKEND")))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace vistrel::app
