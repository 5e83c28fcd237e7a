import QtQuick
import Vistrel.Onboarding
import Vistrel.Theme
import Vistrel.Ui

// The welcome page's picture, filling its area, with rounded corners.
Item {
    id: preview
    clip: true
    Image {
        anchors.fill: parent
        source: "qrc:/pictures/onboarding-welcome.jpg"
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: 720
        asynchronous: false
        Accessible.ignored: true
    }
    RoundedCorners {
        radius: 18
        color: Theme.settingBackground
    }
}
