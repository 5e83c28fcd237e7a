pragma ComponentBehavior: Bound
import QtQuick
import Vistrel.Theme
import Vistrel.ToolFrame

// A Grid layout choice: a miniature of its rows of three tiles above its label ("2 x 3").
OptionChip {
    id: chip
    property int rows: 3
    readonly property real cellSide: 6

    leftPadding: Theme.spacingXL
    rightPadding: Theme.spacingXL
    topPadding: Theme.spacingL
    bottomPadding: 5
    Accessible.name: text

    contentItem: Column {
        spacing: Theme.spacingXS
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 3 * chip.cellSide + 2 * 1.5
            height: 27
            Grid {
                anchors.centerIn: parent
                columns: 3
                spacing: 1.5
                Repeater {
                    model: 3 * chip.rows
                    delegate: Rectangle {
                        width: chip.cellSide
                        height: chip.cellSide * 4 / 3
                        radius: 1
                        color: Theme.atOpacity(Theme.secondaryText, chip.selected ? 0.75 : 0.25)
                    }
                }
            }
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.text
            color: chip.foreground
            font.pixelSize: Theme.footnoteSize
            font.weight: Font.DemiBold
        }
    }
}
