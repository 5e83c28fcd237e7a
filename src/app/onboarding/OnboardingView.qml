pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding
import Vistrel.Shell
import Vistrel.Theme

// The first-launch introduction: the step badge, a pager of one page per pending step and the
// main button, over the page colour. The pager also moves with the arrow keys, Page Up/Down and
// the wheel or a touchpad swipe. Only the last page's button ends it; Escape does nothing here.
FocusScope {
    id: view
    objectName: "onboardingView"
    // A design preview: pages and haptics work, nothing is reported or stored. Fixed at creation.
    property bool isDebugPreview: false
    readonly property OnboardingViewModel viewModel: OnboardingViewModel {
        services: AppServices
        isDebugPreview: view.isDebugPreview
    }
    // The flow ended; the presenter removes the view.
    signal finish()

    focus: true
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Introduction")

    Component.onCompleted: viewModel.appeared()

    Connections {
        target: view.viewModel
        function onFinished() { view.finish() }
    }

    Keys.onShortcutOverride: event => { event.accepted = event.key === Qt.Key_Escape }
    Keys.onEscapePressed: event => { event.accepted = true }
    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Left:
        case Qt.Key_Up:
        case Qt.Key_PageUp:
            view.viewModel.step(-1)
            event.accepted = true
            break
        case Qt.Key_Right:
        case Qt.Key_Down:
        case Qt.Key_PageDown:
            view.viewModel.step(1)
            event.accepted = true
            break
        }
    }

    Rectangle {
        anchors.fill: parent
        color: view.viewModel.stepCount > 0 ? Theme.settingBackground : "transparent"
    }
    // Clicks never reach what lies under the cover.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    ColumnLayout {
        id: column
        visible: view.viewModel.stepCount > 0
        // A phone-wide column in the middle of a wide window.
        width: Math.min(parent.width, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: Theme.spacing2XL
        anchors.bottomMargin: 18
        spacing: Theme.spacing3XL

        OnboardingTopBar {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing4XL
            Layout.rightMargin: Theme.spacing4XL
            stepCount: view.viewModel.stepCount
            currentStepIndex: view.viewModel.currentStepIndex
        }

        // Full width, each page padded, so that a page slides across the whole column.
        ListView {
            id: pager
            objectName: "onboardingPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: 0
            highlightMoveDuration: Theme.reduceMotion ? 0 : 250
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            clip: true
            model: view.viewModel.steps
            currentIndex: view.viewModel.currentStepIndex
            onCurrentIndexChanged: view.viewModel.currentStepIndex = currentIndex
            Accessible.role: Accessible.PageTabList
            Accessible.name: qsTr("Pages")

            delegate: OnboardingStepContent {
                required property string modelData
                required property int index
                objectName: "onboardingPage_" + modelData
                step: modelData
                width: pager.width
                height: pager.height
            }

            // The wheel and a touchpad's two-finger swipe turn whole pages; drags still reach the pager.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                onWheel: wheel => {
                    const pages = wheelSteps.feed(wheel.angleDelta.x, wheel.angleDelta.y,
                                                  wheel.pixelDelta.x, wheel.pixelDelta.y)
                    if (pages !== 0)
                        view.viewModel.step(pages)
                    wheel.accepted = true
                }
            }
            PagerWheelSteps { id: wheelSteps }
        }

        MainButton {
            id: mainButton
            objectName: "onboardingMainButton"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing4XL
            Layout.rightMargin: Theme.spacing4XL
            focus: true
            title: view.viewModel.onLastStep ? qsTr("LET'S GO") : qsTr("NEXT")
            onClicked: view.viewModel.advance()
        }
    }
}
