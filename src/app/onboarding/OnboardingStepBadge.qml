pragma ComponentBehavior: Bound
import QtQuick
import Vistrel.Theme

// One small rounded square per page; the page on screen is tinted and outlined in the accent.
Row {
    id: badge
    objectName: "onboardingStepBadge"
    property int stepCount
    property int currentStepIndex

    spacing: Theme.spacingS
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("Page %1 of %2").arg(currentStepIndex + 1).arg(stepCount)

    Repeater {
        model: badge.stepCount
        Rectangle {
            required property int index
            readonly property bool current: index === badge.currentStepIndex
            width: 11
            height: 11
            radius: 5
            color: current ? Theme.withAlpha(Theme.main, 0.14) : "transparent"
            border.width: 1
            border.color: current ? Theme.main : Theme.withAlpha(Theme.hairline, 0.24)
        }
    }
}
