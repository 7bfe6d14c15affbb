import QtQuick 2.14
import QtQuick.Window 2.14

// Says that a capture asked for over a modal dialog waits for it to close, or that it was called
// off. A tool tip's window lies above the dialog without taking its focus, and it is the one kind
// of window of ours that the dialog leaves the pointer to: its button works while the dialog is up.
Window {
    id: notice
    objectName: "captureWaitNotice"
    readonly property var info: $state.screenshotWaitNotice
    readonly property bool waiting: info.waiting === true
    readonly property var area: info.area && info.area.width > 0 ? info.area
                                                                 : Qt.rect(0, 0, Screen.width, Screen.height)
    readonly property var winFontSize: $state.windowFontSize

    // a top-level window: one held by a loader in an Item without a window would never show
    transientParent: null
    // "Parlavine_CaptureWait" is how a window list tells it apart: never translated.
    title: "Parlavine_CaptureWait"
    flags: Qt.ToolTip | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    // opaque: without a compositing manager a translucent window shows black
    color: waiting ? "#606266" : "#e6a23c"
    width: 380
    height: content.height + 24
    x: area.x + (area.width - width) / 2
    y: area.y + area.height / 8
    visible: (info.text || "") !== ""

    Column {
        id: content
        x: 16
        y: 12
        width: notice.width - 32
        spacing: 8

        Text {
            objectName: "noticeText"
            width: parent.width
            text: notice.info.text || ""
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: "#ffffff"
            font.bold: true
            font.pixelSize: notice.winFontSize.large
        }

        Text {
            objectName: "noticeHint"
            width: parent.width
            visible: text !== ""
            text: notice.info.hint || ""
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: "#ffffff"
            font.pixelSize: notice.winFontSize.normal
        }

        Rectangle {
            objectName: "cancelCaptureButton"
            visible: notice.waiting
            anchors.right: parent.right
            width: cancelText.implicitWidth + 24
            height: 28
            radius: 3
            color: cancelArea.containsMouse ? "#33ffffff" : "transparent"
            border.width: 1
            border.color: "#ffffff"

            Text {
                id: cancelText
                anchors.centerIn: parent
                text: qsTr("取消截图")
                textFormat: Text.PlainText
                color: "#ffffff"
                font.pixelSize: notice.winFontSize.normal
            }

            MouseArea {
                id: cancelArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: $dispatch.run($dispatch.Ctrl_ScreenshotTrans, "stopCapture", [])
            }
        }
    }
}
