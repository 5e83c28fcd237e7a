pragma Singleton
import QtQuick
import Vistrel.Theme

// The app's named colours (a light and a dark value each, from ThemeColors), fonts, text sizes,
// distances and corner radii. Screens take their sizes from here; only the one-off shapes of an
// illustration keep numbers of their own.
QtObject {
    readonly property bool dark: ThemeManager.dark
    readonly property bool reduceMotion: ThemeManager.reduceMotion
    readonly property themeColors colors: ThemeManager.colors

    readonly property color hairline: colors.hairline
    readonly property color main: colors.main
    // The accent behind "OnMedia" text (a filled button's label).
    readonly property color mainFill: colors.mainFill
    readonly property color onMedia: colors.onMedia
    readonly property color previewBorder: colors.previewBorder
    readonly property color previewGuide: colors.previewGuide
    readonly property color scrim: colors.scrim
    readonly property color sectionBackground: colors.sectionBackground
    readonly property color settingBackground: colors.settingBackground
    readonly property color switchBackground: colors.switchBackground
    readonly property color switchThumb: colors.switchThumb
    readonly property color text: colors.text
    // The secondary style: the text colour, quieter.
    readonly property color secondaryText: colors.secondaryText

    readonly property string headlineFamily: "Syne"
    readonly property string systemFamily: "Inter"
    // The navigation titles: large (34) and inline (22), the headline face in bold, or the
    // semibold system face where the headline face is missing.
    readonly property font largeTitleFont: TitleFonts.largeTitle
    readonly property font inlineTitleFont: TitleFonts.inlineTitle

    // Text sizes in points, after the phone's text styles...
    readonly property int title3Size: 20
    readonly property int bodySize: 17
    readonly property int calloutSize: 16
    readonly property int subheadlineSize: 15
    readonly property int footnoteSize: 13
    readonly property int captionSize: 12
    readonly property int caption2Size: 11
    // ... and the app's own: the Home title, the introduction's headlines, a tool card's title, a
    // screen's lead line and a chooser's title, the labels of capsules and buttons, small print.
    readonly property int displaySize: 30
    readonly property int introHeadlineSize: 24
    readonly property int cardTitleSize: 21
    readonly property int leadSize: 18
    readonly property int labelSize: 14
    readonly property int finePrintSize: 10

    // Distances in points, for spacing, margins and paddings alike: one scale from the parts of
    // one control to the edges of a sheet.
    readonly property int spacing2XS: 2
    readonly property int spacingXS: 4
    readonly property int spacingS: 6
    readonly property int spacingM: 8
    readonly property int spacingL: 10
    readonly property int spacingXL: 12
    readonly property int spacing2XL: 14
    readonly property int spacing3XL: 16
    readonly property int spacing4XL: 20

    // Corner radii in points, from a small mark to a card, a sheet or a dialog (chips M, text
    // fields L, option boxes XL).
    readonly property int radiusXS: 2
    readonly property int radiusS: 4
    readonly property int radiusM: 8
    readonly property int radiusL: 10
    readonly property int radiusXL: 14
    readonly property int radius2XL: 20

    // An opaque colour with the given alpha.
    function withAlpha(base, alpha) {
        return Qt.rgba(base.r, base.g, base.b, alpha)
    }
    // A colour at an opacity: its own alpha multiplied ("the secondary colour at 0.3").
    function atOpacity(base, opacity) {
        return Qt.rgba(base.r, base.g, base.b, base.a * opacity)
    }
}
