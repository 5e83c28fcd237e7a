#pragma once

#include <QFont>
#include <QObject>

namespace vistrel {

struct BundledFonts;

// The navigation bars' title fonts: the bundled headline face (Syne bold) at 34 for large titles
// and 22 for inline ones, or the semibold system face (Inter) at the same sizes when the headline
// face could not be loaded. A value the window's QML reads for its headers.
struct NavigationBarFonts {
    Q_GADGET
    Q_PROPERTY(QFont largeTitle MEMBER largeTitle CONSTANT)
    Q_PROPERTY(QFont inlineTitle MEMBER inlineTitle CONSTANT)
    Q_PROPERTY(bool usesHeadlineFace MEMBER usesHeadlineFace CONSTANT)

public:
    static constexpr int largeTitleSize = 34;
    static constexpr int inlineTitleSize = 22;

    QFont largeTitle;
    QFont inlineTitle;
    bool usesHeadlineFace = false;

    static NavigationBarFonts resolve(const BundledFonts &fonts);
};

} // namespace vistrel
