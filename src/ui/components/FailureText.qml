import QtQuick 2.14

// Why something failed, where it would have been shown: plain text, whatever the service put in it.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: "#f56c6c"
}
