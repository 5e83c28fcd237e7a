pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Settings
import Vistrel.Shell
import Vistrel.Theme
import Vistrel.Ui

// The feature-request board: propose a feature, and vote once for the ones you want, most
// wanted first.
Page {
    id: view
    objectName: "featureRequestView"
    // What a screen reader calls the page.
    title: qsTr("Feature Request")
    readonly property bool onScreen: visible && StackView.status === StackView.Active
    readonly property FeatureRequestViewModel viewModel: FeatureRequestViewModel { services: AppServices }
    readonly property string problem: viewModel.proposalProblem(titleField.text, descriptionField.text)

    background: Rectangle { color: Theme.settingBackground }

    header: ScreenHeader {
        title: qsTr("Feature Request")
        onBack: view.StackView.view.pop()
    }

    onOnScreenChanged: if (onScreen) viewModel.shown()

    function submit() {
        if (view.viewModel.propose(titleField.text, descriptionField.text)) {
            titleField.clear()
            descriptionField.clear()
        }
    }

    // A text field on the card's fill, with a hairline edge and the accent when focused.
    component FieldBackground: Rectangle {
        property bool focused: false
        radius: Theme.radiusL
        color: Theme.settingBackground
        border.width: focused ? 1.5 : 1
        border.color: focused ? Theme.main : Theme.withAlpha(Theme.hairline, 0.15)
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            y: 16
            // A column no wider than a reader follows, in the middle of a wide window.
            width: Math.min(parent.width, 720)
            x: (parent.width - width) / 2
            spacing: Theme.spacingL

            SettingsCard {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: Theme.spacing3XL
                    spacing: Theme.spacingL
                    SectionTitle { title: qsTr("Propose a feature") }
                    TextField {
                        id: titleField
                        objectName: "titleField"
                        Layout.fillWidth: true
                        placeholderText: qsTr("Title")
                        placeholderTextColor: Theme.secondaryText
                        color: Theme.text
                        font.family: Theme.systemFamily
                        font.pixelSize: Theme.bodySize
                        background: FieldBackground { focused: titleField.activeFocus }
                        onAccepted: view.submit()
                    }
                    TextArea {
                        id: descriptionField
                        objectName: "descriptionField"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.max(80, implicitHeight)
                        placeholderText: qsTr("What should it do? (optional)")
                        placeholderTextColor: Theme.secondaryText
                        wrapMode: TextEdit.Wrap
                        color: Theme.text
                        font.family: Theme.systemFamily
                        font.pixelSize: Theme.subheadlineSize
                        background: FieldBackground { focused: descriptionField.activeFocus }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacingM
                        AppText {
                            objectName: "proposalProblem"
                            Layout.fillWidth: true
                            text: view.problem
                            wrapMode: Text.Wrap
                            color: Theme.main
                            font.pixelSize: Theme.footnoteSize
                        }
                        AppText {
                            objectName: "titleCounter"
                            text: qsTr("%1/%2").arg(titleField.text.trim().length).arg(view.viewModel.titleLimit)
                            color: titleField.text.trim().length > view.viewModel.titleLimit ? Theme.main
                                                                                              : Theme.secondaryText
                            font.pixelSize: Theme.captionSize
                        }
                    }
                    PrimaryButton {
                        objectName: "proposeButton"
                        text: qsTr("Propose")
                        enabled: titleField.text.trim().length > 0 && view.problem.length === 0
                        opacity: enabled ? 1 : 0.5
                        onClicked: view.submit()
                    }
                }
            }

            AppText {
                objectName: "localBoardNote"
                visible: !view.viewModel.shared
                Layout.fillWidth: true
                Layout.leftMargin: 26
                Layout.rightMargin: 26
                text: qsTr("Requests and votes are kept on this computer only.")
                wrapMode: Text.Wrap
                color: Theme.secondaryText
                font.pixelSize: Theme.footnoteSize
            }

            SettingsCard {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacingS
                AppText {
                    objectName: "emptyBoard"
                    visible: requests.count === 0
                    Layout.fillWidth: true
                    Layout.margins: Theme.spacing3XL
                    text: qsTr("No requests yet. Propose the first one.")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.secondaryText
                    font.pixelSize: Theme.subheadlineSize
                }
                Repeater {
                    id: requests
                    model: view.viewModel
                    delegate: FeatureRequestRow {
                        Layout.fillWidth: true
                        last: index === requests.count - 1
                        onVote: view.viewModel.vote(requestId)
                    }
                }
            }
        }
    }

    ToastModifier {
        message: view.viewModel.message
        onCleared: view.viewModel.message = ""
    }
}
