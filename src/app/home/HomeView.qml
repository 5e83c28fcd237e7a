pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Grid as Grid
import Vistrel.Home
import Vistrel.Panorama
import Vistrel.Shell
import Vistrel.ShotCard
import Vistrel.Square
import Vistrel.Theme

// The Home tab's first screen: the product name, its promise and one card per tool.
Page {
    id: view
    objectName: "homeView"
    // What a screen reader calls the page.
    title: qsTr("Home")
    readonly property bool onScreen: visible && StackView.status === StackView.Active

    background: Rectangle { color: Theme.settingBackground }

    HomeViewModel {
        id: viewModel
        services: AppServices
    }

    // A launch request waits until Home is on screen: not below the introduction's cover, not
    // behind a screen still leaving.
    property bool launchWaiting: false

    onOnScreenChanged: {
        if (!onScreen)
            return
        viewModel.homeShown()
        if (launchWaiting)
            openLaunchRequest()
    }

    // Opens a tool's screen (a Tool value), with a photo to load when one is given.
    function open(tool, photo) {
        // The tab bar hides on tool screens, so a tool comes on screen only through this push.
        view.StackView.view.push(toolScreen(tool), { initialPhoto: photo || "" })
        viewModel.toolShown(tool)
    }

    // The screen of each tool.
    function toolScreen(tool) {
        switch (tool) {
        case Tool.Grid: return gridScreen
        case Tool.Panorama: return panoramaScreen
        case Tool.Square: return squareScreen
        default: return shotCardScreen
        }
    }

    // The command line, or a later launch handed over to this window, asked for a tool screen;
    // a photo without a tool asks which tool first.
    function openLaunchRequest() {
        view.launchWaiting = !view.onScreen
        if (view.launchWaiting)
            return
        const request = viewModel.takeLaunchRequest()
        if (request.tool !== undefined)
            Qt.callLater(view.open, request.tool, request.photo)
        else if (request.photo)
            chooser.ask(request.photo)
    }
    Component.onCompleted: openLaunchRequest()

    ToolChooser {
        id: chooser
        cards: viewModel.cards
        onChosen: (tool, photo) => view.open(tool, photo)
    }

    Component {
        id: gridScreen
        // Qualified: QtQuick has a GridView of its own.
        Grid.GridView {}
    }
    Component {
        id: panoramaScreen
        PanoramaView {}
    }
    Component {
        id: squareScreen
        SquareCropView {}
    }
    Component {
        id: shotCardScreen
        ShotCardView {}
    }

    // A column no wider than a reader follows, in the middle of a wide window.
    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)
        anchors.topMargin: Theme.spacing4XL
        spacing: Theme.spacingL

        ColumnLayout {
            Layout.leftMargin: Theme.spacing3XL
            Layout.rightMargin: Theme.spacing3XL
            spacing: Theme.spacing2XS
            AppText {
                text: qsTr("Vistrel")
                color: Theme.text
                headline: true
                font.pixelSize: Theme.displaySize
                font.weight: Font.ExtraBold
            }
            AppText {
                Layout.fillWidth: true
                text: qsTr("Turn one photo into a grid, panorama, or square.")
                wrapMode: Text.Wrap
                color: Theme.secondaryText
                headline: true
                font.pixelSize: Theme.leadSize
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: cards.implicitHeight + 30
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: cards
                x: 16
                y: 4
                width: scroller.width - 32
                spacing: Theme.spacing2XL
                Repeater {
                    model: viewModel.cards
                    delegate: HomeCardView {
                        id: card
                        required property string value
                        required property string label
                        required property int tool
                        required subtitle
                        required gradientStart
                        required gradientEnd
                        objectName: "card_" + value
                        width: cards.width
                        toolkit: tool
                        title: label
                        cornerRadius: Theme.radius2XL
                        previewSide: viewModel.previewSide(view.Window.width)
                        onClicked: view.open(card.tool)
                    }
                }
            }
        }
    }
}
