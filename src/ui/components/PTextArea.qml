import QtQuick 2.14
import QtQuick.Controls 2.14

TextArea {
    id: edit
    textFormat: TextEdit.PlainText
    property bool rightMouseMenuEnabled: false
    property bool isWin: $state.platform === "win"

    signal pasted()
    signal rightClicked()

    selectionColor: "#e0eafa"
    selectByMouse: true

    function _openMenu(x, y) {
        if (isWin)
            nativeMenu.item.open()
        else
            drawnMenu.popup(edit, x, y)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: {
            // a right click keeps the selection
            edit.rightClicked()
            if (edit.rightMouseMenuEnabled)
                edit._openMenu(mouse.x, mouse.y)
        }
    }

    // The menu takes the focus while open and hands it to the window when it closes, where typing
    // reaches no field: an entry that worked on this field gives it back.
    function _fromMenu(action) {
        action()
        drawnMenu.refocus = true
    }

    function _paste() {
        paste()
        pasted()
    }

    PMenu {
        id: drawnMenu
        objectName: "editMenu"
        property bool refocus: false
        onAboutToShow: refocus = false
        onClosed: if (refocus) edit.forceActiveFocus()
        PMenuItem { text: qsTr("剪切") + "\tCtrl+X"; enabled: edit.selectedText !== "" && !edit.readOnly; onClicked: edit._fromMenu(edit.cut) }
        PMenuItem { text: qsTr("复制") + "\tCtrl+C"; enabled: edit.selectedText !== ""; onClicked: edit._fromMenu(edit.copy) }
        // Not canPaste: it asks the clipboard's owner, and Qt waits seconds on one that does not answer.
        PMenuItem { text: qsTr("粘贴") + "\tCtrl+V"; enabled: !edit.readOnly; onClicked: edit._fromMenu(edit._paste) }
        PMenuSeparator {}
        PMenuItem { text: qsTr("撤销"); enabled: edit.canUndo; onClicked: edit._fromMenu(edit.undo) }
        PMenuItem { text: qsTr("重做"); enabled: edit.canRedo; onClicked: edit._fromMenu(edit.redo) }
        PMenuSeparator {}
        PMenuItem { text: qsTr("全选") + "\tCtrl+A"; onClicked: edit._fromMenu(edit.selectAll) }
    }

    // The native menu exists only where the platform has native menus.
    Loader {
        id: nativeMenu
        active: edit.isWin
        source: "PTextAreaNativeMenu.qml"
        onLoaded: item.edit = edit
    }
}
