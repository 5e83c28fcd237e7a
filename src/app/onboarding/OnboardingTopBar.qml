import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding

// The row above the pager: the step badge at the leading edge.
RowLayout {
    id: bar
    property int stepCount
    property int currentStepIndex

    OnboardingStepBadge {
        stepCount: bar.stepCount
        currentStepIndex: bar.currentStepIndex
    }
    Item { Layout.fillWidth: true }
}
