import QtQuick
import Vistrel.Theme
import Vistrel.ToolFrame

// A row of option chips that scrolls sideways, inside an option box: dragged, or with the wheel
// (up and down move it too), its edges fading where more chips lie beyond. The selected chip comes
// into view when the row is made and whenever the selection changes, and a chip that gets the
// keyboard focus does too.
Item {
    id: row
    property alias model: list.model
    property alias delegate: list.delegate
    property alias spacing: list.spacing
    // What the chips show as selected; a change brings the selected chip into view.
    property var selection
    // The colour the edges fade into: the box's.
    property color fadeColor: Theme.sectionBackground
    readonly property alias list: list
    readonly property real fadeWidth: 28
    readonly property bool moreBefore: list.contentX > list.originX + 0.5
    readonly property bool moreAfter: list.contentX < maxX - 0.5
    readonly property real maxX: list.originX + Math.max(0, list.contentWidth - list.width)

    implicitHeight: list.contentItem.childrenRect.height

    function reveal(chip, animated) {
        if (!chip)
            return
        const x = chip.mapToItem(list.contentItem, 0, 0).x
        const target = scroller.revealing(list.contentX, list.originX, row.maxX, list.width, x, chip.width,
                                          row.fadeWidth)
        if (Math.abs(target - list.contentX) < 0.5)
            return
        slide.stop()
        if (animated && !Theme.reduceMotion) {
            slide.to = target
            slide.start()
        } else {
            list.contentX = target
        }
    }
    function selectedChip() {
        const children = list.contentItem.children
        for (let i = 0; i < children.length; ++i) {
            const chip = children[i] as OptionChip
            if (chip && chip.selected)
                return chip
        }
        return null
    }
    // Once the chips have taken the new selection, or have been laid out.
    function revealSelectedLater(animated) {
        revealLater.animated = revealLater.running ? revealLater.animated && animated : animated
        revealLater.restart()
    }
    onSelectionChanged: revealSelectedLater(true)
    Timer {
        id: revealLater
        property bool animated: false
        interval: 0
        onTriggered: row.reveal(row.selectedChip(), animated)
    }

    RowScroller { id: scroller }

    ListView {
        id: list
        anchors.fill: parent
        orientation: ListView.Horizontal
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Every chip exists, so that the selected one can be found and shown wherever it lies.
        cacheBuffer: 4000
        onContentWidthChanged: row.revealSelectedLater(false)
        onWidthChanged: row.revealSelectedLater(false)

        NumberAnimation {
            id: slide
            target: list
            property: "contentX"
            duration: 200
            easing.type: Easing.OutCubic
        }
    }

    // The wheel; clicks and drags go through to the chips and the list.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const moved = scroller.wheeled(list.contentX, list.originX, row.maxX, wheel.angleDelta.x,
                                           wheel.angleDelta.y, wheel.pixelDelta.x, wheel.pixelDelta.y)
            wheel.accepted = !isNaN(moved)
            if (wheel.accepted) {
                slide.stop()
                list.contentX = moved
            }
        }
    }

    // A chip reached with Tab comes into view.
    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: {
        for (let item = row.focusedItem; item; item = item.parent) {
            if (item.parent === list.contentItem) {
                row.reveal(item, true)
                return
            }
        }
    }

    Rectangle {
        objectName: "fadeBefore"
        anchors.left: parent.left
        width: row.fadeWidth
        height: parent.height
        visible: row.moreBefore
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: row.fadeColor }
            GradientStop { position: 1; color: Theme.withAlpha(row.fadeColor, 0) }
        }
    }
    Rectangle {
        objectName: "fadeAfter"
        anchors.right: parent.right
        width: row.fadeWidth
        height: parent.height
        visible: row.moreAfter
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.withAlpha(row.fadeColor, 0) }
            GradientStop { position: 1; color: row.fadeColor }
        }
    }
}
