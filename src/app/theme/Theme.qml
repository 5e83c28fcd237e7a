pragma Singleton
import QtQuick
import Vistrel.Theme

// The app's named colours (a light and a dark value each), fonts and text sizes.
QtObject {
    readonly property bool dark: ThemeManager.dark
    readonly property bool reduceMotion: ThemeManager.reduceMotion

    readonly property color hairline: dark ? "#ffffff" : "#111114"
    readonly property color main: dark ? "#ff8a65" : "#e0533d"
    readonly property color onMedia: dark ? "#f7f5f2" : "#ffffff"
    readonly property color previewBorder: dark ? "#e6ffffff" : "#ffffff"
    readonly property color previewGuide: dark ? "#8cffffff" : "#a6ffffff"
    readonly property color scrim: "#000000"
    readonly property color sectionBackground: dark ? "#1d1c21" : "#ffffff"
    readonly property color settingBackground: dark ? "#0f0e12" : "#f3f1ed"
    readonly property color switchBackground: dark ? "#3a3940" : "#e2dfd9"
    readonly property color switchThumb: dark ? "#d8d6de" : "#ffffff"
    readonly property color text: dark ? "#f3f1ee" : "#1b1a1f"
    // The secondary style: the text colour, quieter.
    readonly property color secondaryText: Qt.rgba(text.r, text.g, text.b, 0.6)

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

    function withAlpha(base, alpha) {
        return Qt.rgba(base.r, base.g, base.b, alpha)
    }
}
