#pragma once

#include <QString>

namespace vistrel {

// Font families compiled into the binary. Registered once per process; needs a QGuiApplication.
// Characters they lack (emoji above all) are drawn from the system's colour emoji face first, so
// that the window and the pictures show the same colour emoji; then from whatever face fontconfig
// finds for the script (Noto's, on a Debian installation).
struct BundledFonts {
    QString syne;  // headlines: regular, bold and extra bold faces; empty when it could not be loaded
    QString inter; // the app's "system font": regular, medium, semibold and bold faces
};

// The face that stands in for the bundled faces' missing emoji (Debian's fonts-noto-color-emoji).
inline constexpr const char *emojiFallbackFamily = "Noto Color Emoji";

const BundledFonts &registerBundledFonts();

} // namespace vistrel
