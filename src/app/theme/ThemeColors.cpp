/*
 * Builds the palette of the light or dark appearance and measures how readable text is on it.
 * forAppearance() fills the colours, atOpacity() and composite() work out what translucent layers
 * look like, and contrastRatio() compares the luminances of the result. themeTextPairs() uses the
 * same helpers to list text colours with the opaque backgrounds behind them, ready for
 * contrastRatio(). Nothing here keeps state between calls.
 */
#include "app/theme/ThemeColors.h"

#include "media/TextConversion.h"
#include "core/home/ToolkitType.h"

#include <algorithm>
#include <cmath>

namespace vistrel {

namespace {

QColor rgb(const char *hex) { return QColor(QLatin1String(hex)); }

// The secondary style's share of the text colour.
constexpr double secondaryOpacity = 0.66;

// Undoes the sRGB transfer curve for a channel in 0 to 1, because luminance adds up light and not
// encoded values: 0.5 becomes about 0.214, and values up to 0.04045 take the straight part near
// black.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1. Alpha is ignored, so a translucent colour
// has to be composited first.
double relativeLuminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

ThemeColors ThemeColors::forAppearance(bool dark)
{
    ThemeColors colours;
    colours.hairline = dark ? rgb("#ffffff") : rgb("#111114");
    colours.main = dark ? rgb("#ff8a65") : rgb("#b02e1a");
    // The light case copies main, so main has to be set before this line.
    colours.mainFill = dark ? rgb("#b9452b") : colours.main;
    colours.onMedia = dark ? rgb("#f7f5f2") : rgb("#ffffff");
    // Eight digits start with the alpha: e6 is 230 of 255, about 90 percent white.
    colours.previewBorder = dark ? rgb("#e6ffffff") : rgb("#ffffff");
    // Dotted guides over the photo, and the outline of the empty picture on a section's white.
    colours.previewGuide = dark ? rgb("#8cffffff") : rgb("#e6808080");
    colours.scrim = rgb("#000000");
    colours.sectionBackground = dark ? rgb("#1d1c21") : rgb("#ffffff");
    colours.settingBackground = dark ? rgb("#0f0e12") : rgb("#f3f1ed");
    colours.switchBackground = dark ? rgb("#3a3940") : rgb("#e2dfd9");
    colours.switchThumb = dark ? rgb("#d8d6de") : rgb("#ffffff");
    colours.text = dark ? rgb("#f3f1ee") : rgb("#1b1a1f");
    // Derived from the text colour, which has to be set by now.
    colours.secondaryText = atOpacity(colours.text, secondaryOpacity);
    colours.cardScrimOpacity = dark ? 0.6 : 0.45;
    colours.cardSubtitleOpacity = dark ? 0.75 : 1.0;
    return colours;
}

QColor atOpacity(const QColor &colour, double opacity)
{
    QColor faded = colour;
    // Multiplying keeps the transparency the colour already has: alpha 0.5 at opacity 0.5 becomes
    // 0.25. The clamp keeps an opacity outside 0 to 1 from leaving the range setAlphaF() accepts.
    faded.setAlphaF(float(std::clamp(colour.alphaF() * opacity, 0.0, 1.0)));
    return faded;
}

QColor composite(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    // The lower layer counts only as far as the top lets it through. For black at 0.6 over opaque
    // white, a is 0.6, b is 0.4 and alpha is 1, so each channel becomes (0 * 0.6 + 1 * 0.4) / 1 =
    // 0.4.
    const double b = bottom.alphaF() * (1 - a);
    const double alpha = a + b;
    // Two fully transparent colours would make mix() divide by zero.
    if (alpha <= 0)
        return QColor::fromRgbF(0, 0, 0, 0);
    const auto mix = [&](double upper, double lower) { return float((upper * a + lower * b) / alpha); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()), float(alpha));
}

double contrastRatio(const QColor &text, const QColor &background)
{
    const double lighter = relativeLuminance(composite(text, background));
    const double darker = relativeLuminance(background);
    // The names above are provisional: dark text on a light page makes "lighter" the smaller
    // value. Sorting the two keeps the ratio at 1 or more; white on black gives 1.05 / 0.05 = 21.
    const auto [low, high] = std::minmax(lighter, darker);
    return (high + 0.05) / (low + 0.05);
}

std::vector<ThemeTextPair> themeTextPairs(bool dark)
{
    const ThemeColors c = ThemeColors::forAppearance(dark);
    const QColor page = c.settingBackground;
    const QColor section = c.sectionBackground;
    // A scrim over a photo is tested over the brightest photo, where its light text reads worst.
    const QColor brightestPhoto = Qt::white;
    std::vector<ThemeTextPair> pairs{
        {QStringLiteral("text on the page"), c.text, page},
        {QStringLiteral("text in a section"), c.text, section},
        {QStringLiteral("secondary text on the page"), c.secondaryText, page},
        {QStringLiteral("secondary text in a section"), c.secondaryText, section},
        {QStringLiteral("accent text on the page"), c.main, page},
        {QStringLiteral("accent text in a section"), c.main, section},
        {QStringLiteral("selected chip"), c.main, composite(atOpacity(c.main, 0.14), section)},
        {QStringLiteral("Save button"), c.main, composite(atOpacity(c.main, 0.10), page)},
        {QStringLiteral("Share button"), atOpacity(c.text, 0.9), composite(atOpacity(c.hairline, 0.06), page)},
        {QStringLiteral("\"NEXT\", \"Share Tile N\" and the posting hint's tile 1"), c.onMedia, c.mainFill},
        {QStringLiteral("posting hint's tiles 2 and 3"), c.main, composite(atOpacity(c.main, 0.2), section)},
        {QStringLiteral("posting hint's other tiles"), c.secondaryText,
         composite(atOpacity(c.secondaryText, 0.25), section)},
        {QStringLiteral("\"All tiles shared\""), c.text, composite(atOpacity(c.secondaryText, 0.3), page)},
        {QStringLiteral("badge on the photo"), c.onMedia, composite(atOpacity(c.scrim, 0.6), brightestPhoto)},
        {QStringLiteral("toast over a bright photo"), c.text, composite(atOpacity(section, 0.94), brightestPhoto)},
        {QStringLiteral("toast over a dark photo"), c.text, composite(atOpacity(section, 0.94), Qt::black)},
        {QStringLiteral("toast over the page"), c.text, composite(atOpacity(section, 0.94), page)},
        {QStringLiteral("\"Drop to open\""), c.main, section},
    };
    // The Home cards' titles and subtitles, at both ends of each tool's gradient.
    for (const Tool tool : {Tool::panorama, Tool::grid, Tool::square, Tool::shotCard}) {
        const ToolkitAppearance card = toolkitAppearance(tool);
        for (const std::uint32_t end : {card.gradientStart, card.gradientEnd}) {
            // fromRgb() takes the value as opaque whatever its top byte holds, so the composited
            // card background is opaque too.
            const QColor gradient = QColor::fromRgb(QRgb(end));
            const QColor background = composite(atOpacity(c.scrim, c.cardScrimOpacity), gradient);
            const QString where = toQString(card.title) + QStringLiteral(" card at ") + gradient.name();
            pairs.push_back({where + QStringLiteral(", title"), c.onMedia, background});
            pairs.push_back(
                {where + QStringLiteral(", subtitle"), atOpacity(c.onMedia, c.cardSubtitleOpacity), background});
        }
    }
    return pairs;
}

} // namespace vistrel
