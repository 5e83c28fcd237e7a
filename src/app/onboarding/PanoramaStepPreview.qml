import QtQuick
import Vistrel.Onboarding
import Vistrel.Theme

// The second slide of a three-slide carousel post, with its counter and dots.
InstagramPostPreviewContainer {
    showsFooterTop: true
    footerTop: Component {
        InstagramPostPageIndicator {
            currentIndex: 1
            totalCount: 3
        }
    }
    media: Component {
        Item {
            Item {
                anchors.fill: parent
                clip: true
                Image {
                    anchors.fill: parent
                    source: "qrc:/pictures/onboarding-panorama.jpg"
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.height: 720
                }
            }
            Rectangle {
                objectName: "panoramaCounter"
                anchors.top: parent.top
                anchors.topMargin: Theme.spacingL
                anchors.right: parent.right
                anchors.rightMargin: -5
                width: counter.implicitWidth + 20
                height: counter.implicitHeight + 12
                radius: height / 2
                color: Theme.withAlpha(Theme.scrim, 0.34)
                AppText {
                    id: counter
                    anchors.centerIn: parent
                    text: "2/3"
                    color: Theme.onMedia
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
