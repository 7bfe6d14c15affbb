import QtQuick 2.14

// The source sentence being edited; selecting a phrase asks for its renderings.
Rectangle {
    id: container
    property var winColor: $state.windowColor
    property var winFontSize: $state.windowFontSize
    property string message: ""

    signal msgSelectChange(string selectText, int selectStart, int selectEnd, real anchorX, real anchorY)

    color: "transparent"
    height: titleRow.height + 10 + textArea.height

    // the hint goes under the title where the area is too narrow for both
    Item {
        id: titleRow
        readonly property bool oneLine: titleText.width + 40 + hintText.implicitWidth <= container.width
        width: container.width
        height: oneLine ? 15 : 15 + 4 + hintText.height
        Text {
            id: titleText
            height: 15
            text: qsTr("句子原文")
            color: container.winColor.bodyText
            font.pixelSize: container.winFontSize.normal
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            id: hintText
            x: titleRow.oneLine ? titleText.width + 40 : 0
            y: titleRow.oneLine ? 0 : 15 + 4
            width: Math.min(implicitWidth, container.width)
            height: titleRow.oneLine ? 15 : implicitHeight
            text: qsTr("*选中任意词组，查看对应释义")
            color: container.winColor.bodyTextLite
            font.pixelSize: container.winFontSize.small
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
        }
    }

    TransAutoFitArea {
        id: textArea
        objectName: "sourceSentence"
        anchors.top: titleRow.bottom
        anchors.topMargin: 10
        width: parent.width
        message: container.message
        onMsgSelectChange: container.msgSelectChange(selectText, selectStart, selectEnd, x + anchorX, y + anchorY)
    }
}
