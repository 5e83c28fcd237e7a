import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding
import Vistrel.Theme

// A neutral mock of a social-media post: header, media, then (when shown) the content above the
// action icons and the icons. Nothing in it is interactive.
ColumnLayout {
    id: post
    property Component media
    property Component footerTop
    property bool showsFooterTop: false

    spacing: 0
    Accessible.ignored: true

    InstagramPostHeader {
        Layout.fillWidth: true
    }
    Loader {
        objectName: "postMedia"
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: post.media
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing3XL
        spacing: Theme.spacingXL
        Loader {
            objectName: "postFooterTop"
            Layout.alignment: Qt.AlignHCenter
            active: post.showsFooterTop
            visible: post.showsFooterTop
            sourceComponent: post.footerTop
        }
        InstagramPostFooter {
            Layout.fillWidth: true
        }
    }
}
