#pragma once

#include <QString>

namespace vistrel {

// Font families compiled into the binary. Registered once per process; needs a QGuiApplication.
struct BundledFonts {
    QString syne;  // headlines: regular, bold and extra bold faces; empty when it could not be loaded
    QString inter; // the app's "system font": regular, medium, semibold and bold faces
};

const BundledFonts &registerBundledFonts();

} // namespace vistrel
