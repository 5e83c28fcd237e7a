import QtQuick
import Vistrel.Theme

// The app's text: a Text in the app's own face, the system face (Inter), or the headline face
// (Syne) with `headline`. Size, weight and colour stay the text's own.
Text {
    property bool headline: false

    font.family: headline ? Theme.headlineFamily : Theme.systemFamily
}
