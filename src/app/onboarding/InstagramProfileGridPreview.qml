import QtQuick
import Vistrel.Onboarding
import Vistrel.Theme
import Vistrel.Ui

// The profile's grid of posts: one wide picture as the top row, a second one as the two rows
// below, lines between the nine tiles, rounded corners.
Item {
    id: grid
    property color guideLineColor: Theme.settingBackground

    Column {
        anchors.fill: parent
        InstagramProfileGridRow {
            objectName: "gridBand1"
            width: grid.width
            height: grid.height / 3
            image: "qrc:/pictures/onboarding-grid1.jpg"
        }
        InstagramProfileGridRow {
            objectName: "gridBand2"
            width: grid.width
            height: grid.height * 2 / 3
            image: "qrc:/pictures/onboarding-grid2.jpg"
        }
    }
    InstagramProfileGridGuides {
        objectName: "gridGuides"
        anchors.fill: parent
        color: grid.guideLineColor
    }
    RoundedCorners {
        radius: 12
        color: Theme.settingBackground
    }
}
