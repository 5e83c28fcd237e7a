# Precompiled headers: the standard, Qt and GoogleTest headers that most sources include, parsed
# once per group of targets instead of once per source. Each group compiles its header in one
# target and the others reuse it (REUSE_FROM), which works because every target of a build has the
# same compile options; the Qt module definitions that differ between targets (QT_QUICK_LIB, ...) are
# only read by QtTest's headers, which only the app tests' own header holds.
# Turn off with -DVISTREL_PCH=OFF to check that every source includes what it uses.
option(VISTREL_PCH "Build with precompiled headers" ON)

set(VISTREL_PCH_STD <algorithm> <array> <functional> <map> <memory> <optional> <string> <string_view>
  <utility> <vector>)
set(VISTREL_PCH_QT_GUI ${VISTREL_PCH_STD}
  <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>
  <QtCore/QJsonArray> <QtCore/QJsonDocument> <QtCore/QJsonObject> <QtCore/QList> <QtCore/QObject>
  <QtCore/QPointer> <QtCore/QRegularExpression> <QtCore/QString> <QtCore/QStringList> <QtCore/QUrl>
  <QtCore/QVariant>
  <QtGui/QColor> <QtGui/QColorSpace> <QtGui/QImage> <QtGui/QPainter>)
set(VISTREL_PCH_QUICK ${VISTREL_PCH_QT_GUI}
  <QtGui/QGuiApplication> <QtQml/QQmlEngine> <QtQml/qqmlregistration.h> <QtQuick/QQuickItem>
  <QtQuick/QQuickWindow>)
set(VISTREL_PCH_TESTS ${VISTREL_PCH_QT_GUI} <QtCore/QTemporaryDir> <gtest/gtest.h>)

# vistrel_precompile(TARGET HEADERS...): TARGET compiles HEADERS into its own precompiled header.
function(vistrel_precompile target)
  if(VISTREL_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# vistrel_reuse_precompiled(HOST TARGET...): each TARGET uses HOST's precompiled header.
function(vistrel_reuse_precompiled host)
  if(VISTREL_PCH)
    foreach(target IN LISTS ARGN)
      target_precompile_headers(${target} REUSE_FROM ${host})
    endforeach()
  endif()
endfunction()
