# The Debian package: `./run package` (scripts/make-package.sh), built in build/package.
# Library dependencies are computed by dpkg-shlibdeps; what the program loads at run time without
# linking it (the QML modules, the image format plugins, libheif, the fallback fonts) is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vistrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vistrel developers")
set(CPACK_PACKAGE_CONTACT "The Vistrel developers <team@vistrel.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare one photo for Instagram")
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vistrel turns one photo into full-resolution JPEG files for an Instagram
post: grid tiles that line up on a profile, panorama slides for one
swipeable carousel, a square picture with coloured bands, or a ShotCard
with the camera's settings under the photo. It has a window and a command
line for batch work.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VISTREL_HOMEPAGE_URL})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Kept whole by tests/desktop/LoadedPackages_test.cpp, which fails when the window loads a file of a
# package these do not bring. libxcursor1 is opened by Qt's X11 plugin for the desktop's cursors.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qml6-module-qtqml, qml6-module-qtquick, qml6-module-qtquick-controls, \
qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtquick-shapes, \
qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qt6-image-formats-plugins, libqt6svg6, libqt6sql6-sqlite, \
libheif1, libxcursor1, fonts-noto-core, fonts-noto-color-emoji")
# Qt's own texts (the fallback file dialog's buttons) in the desktop's language; the window's own
# translations are compiled in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
