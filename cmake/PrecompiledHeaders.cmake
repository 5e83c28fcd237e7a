# Precompiled headers: the standard, Qt and GoogleTest headers that most sources include, parsed
# once per group of targets instead of once per source. A group's header is compiled by one host
# target and reused by the others (REUSE_FROM). GCC uses a precompiled header only where every macro
# defined when it was made is defined the same way, so a host defines no more than what all of its
# group share: the Qt libraries' and Qt Quick modules' hosts are targets of their own that define
# only QT_CORE_LIB and QT_GUI_LIB (the Qt module definitions that differ between targets are read by
# QtTest's headers alone, which only the app tests' own header holds).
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

# vistrel_precompile_host(NAME HEADERS...): an object library that only compiles HEADERS, with the
# definitions of Qt Core and Gui and the include folders of Qt Qml and Quick.
function(vistrel_precompile_host name)
  if(VISTREL_PCH)
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaderHost.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${name} PRIVATE Qt6::Core Qt6::Gui)
    target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Qml,INTERFACE_INCLUDE_DIRECTORIES>
      $<TARGET_PROPERTY:Qt6::Quick,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(${name} PRIVATE ${ARGN})
  endif()
endfunction()
