#pragma once

#include <QByteArray>
#include <QString>

namespace vistrel::app {

// Whether the window should be drawn by Qt Quick's software renderer: on a machine with no GPU
// (no DRM render node in `driFolder`), OpenGL would be rasterised on the CPU by Mesa, whose start
// (loading the driver and LLVM, compiling shaders) costs more than drawing this window with
// QPainter, and every frame costs more too. A backend the user chose (`quickBackend`, the
// QT_QUICK_BACKEND variable, or `rhiBackend`, QSG_RHI_BACKEND) is left as it is.
bool prefersSoftwareSceneGraph(const QString &driFolder, const QByteArray &quickBackend, const QByteArray &rhiBackend);

// Chooses the software renderer for this process's windows when prefersSoftwareSceneGraph says
// so for /dev/dri and the environment. Call before the first window is made.
void chooseSceneGraphBackend();

} // namespace vistrel::app
