pragma Singleton
import QtQuick
import Vistrel.Theme

// The app's named colours (a light and a dark value each, from ThemeColors), fonts and text sizes.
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

    // Text sizes in points, after the phone's text styles.
    readonly property int bodySize: 17
    readonly property int subheadlineSize: 15
    readonly property int footnoteSize: 13
    readonly property int captionSize: 12

    // An opaque colour with the given alpha.
    function withAlpha(base, alpha) {
        return Qt.rgba(base.r, base.g, base.b, alpha)
    }
    // A colour at an opacity: its own alpha multiplied ("the secondary colour at 0.3").
    function atOpacity(base, opacity) {
        return Qt.rgba(base.r, base.g, base.b, base.a * opacity)
    }
}
