#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace vistrel {

// The app's named colours in one appearance, as Theme reads them.
class ThemeColors {
    Q_GADGET
    QML_VALUE_TYPE(themeColors)
    Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(QColor main MEMBER main CONSTANT)
    Q_PROPERTY(QColor mainFill MEMBER mainFill CONSTANT)
    Q_PROPERTY(QColor onMedia MEMBER onMedia CONSTANT)
    Q_PROPERTY(QColor previewBorder MEMBER previewBorder CONSTANT)
    Q_PROPERTY(QColor previewGuide MEMBER previewGuide CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor sectionBackground MEMBER sectionBackground CONSTANT)
    Q_PROPERTY(QColor settingBackground MEMBER settingBackground CONSTANT)
    Q_PROPERTY(QColor switchBackground MEMBER switchBackground CONSTANT)
    Q_PROPERTY(QColor switchThumb MEMBER switchThumb CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(double cardScrimOpacity MEMBER cardScrimOpacity CONSTANT)
    Q_PROPERTY(double cardSubtitleOpacity MEMBER cardSubtitleOpacity CONSTANT)

public:
    QColor hairline;
    QColor main; // the accent: tinted text, icons and fills
    // The accent where it fills a button behind "OnMedia" text: the accent itself in the light
    // appearance; deeper in the dark one, whose accent is light enough to read as text on the
    // dark backgrounds and so too light to carry light text.
    QColor mainFill;
    QColor onMedia;
    QColor previewBorder;
    QColor previewGuide;
    QColor scrim;
    QColor sectionBackground;
    QColor settingBackground;
    QColor switchBackground;
    QColor switchThumb;
    QColor text;
    QColor secondaryText; // the secondary style: the text colour, quieter
    // The Home cards: the scrim over a tool's gradient, and the subtitle's share of "OnMedia".
    // In the light appearance both are stronger than the dark's shares would be, so that white
    // text reads at 4.5:1 on the lightest gradient (Grid's mint).
    double cardScrimOpacity = 0;
    double cardSubtitleOpacity = 1;

    static ThemeColors forAppearance(bool dark);
};

// `colour` at `opacity`: its own alpha multiplied, as "the secondary colour at opacity 0.3" is meant.
QColor atOpacity(const QColor &colour, double opacity);
// `top` laid over `bottom` (source over); opaque when `bottom` is.
QColor composite(const QColor &top, const QColor &bottom);
// WCAG 2 contrast ratio of `text` (laid over the background) against an opaque `background`.
double contrastRatio(const QColor &text, const QColor &background);

// A text colour the screens set on one of the theme's backgrounds, with where it is seen.
struct ThemeTextPair {
    QString where;
    QColor text;
    QColor background; // opaque: what shows behind the text
};

// Every text colour the screens draw on the theme's own backgrounds (and on the scrims over a
// photo, there over the brightest photo), in one appearance.
std::vector<ThemeTextPair> themeTextPairs(bool dark);

} // namespace vistrel
