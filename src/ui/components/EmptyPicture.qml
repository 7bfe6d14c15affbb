import QtQuick 2.14

// The picture of an empty list, drawn for the theme in use.
Image {
    objectName: "emptyPicture"
    source: $state.windowColor.type === 1 ? "qrc:/assets/empty_dark.png" : "qrc:/assets/empty.png"
    width: 80
    fillMode: Image.PreserveAspectFit
}
