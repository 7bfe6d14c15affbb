import QtQuick 2.14

// Shows the huds of $state.windowHud addressed to windowName, each once.
Item {
    id: container
    property string windowName: ""
    property var _callTags: ({})
    property var _popups: []
    property bool _gone: false

    anchors.fill: parent

    function hudChange() {
        if (_gone)
            return
        var huds = $state.windowHud
        // A hud taken back unanswered leaves its popup.
        var pending = {}
        for (var t = 0; t < huds.length; ++t)
            pending[huds[t].tag] = true
        for (var p = 0; p < _popups.length; ++p) {
            var shown = _popups[p]
            if (shown && typeof shown.close === "function" && !shown._btnTap && !pending.hasOwnProperty(shown.hudTag)) {
                shown._btnTap = true
                shown.close()
            }
        }
        for (var i = 0; i < huds.length; ++i) {
            var hud = huds[i]
            if (hud.window !== windowName || _callTags.hasOwnProperty(hud.tag))
                continue
            _callTags[hud.tag] = true
            var props = { "title": hud.title, "message": hud.message, "type": hud.type,
                          "hudTag": hud.tag, "autoDestroy": true }
            if (!hud.lite) {
                props.sureBtnText = hud.sureBtnText
                props.cancelBtnText = hud.cancelBtnText
            }
            var component = Qt.createComponent(hud.lite ? "QuestionWindowLite.qml" : "QuestionWindow.qml")
            if (component.status !== Component.Ready)
                continue
            var popup = component.createObject(container, props)
            _popups.push(popup)
            popup.open()
        }
    }

    Connections {
        target: $state
        function onWindowHudChange() { container.hudChange() }
    }

    Component.onCompleted: hudChange()
    Component.onDestruction: {
        _gone = true
        for (var i = 0; i < _popups.length; ++i) {
            // a popup that closed already has destroyed itself
            if (_popups[i] && typeof _popups[i].close === "function") {
                _popups[i].autoDestroy = false
                _popups[i]._btnTap = true
                _popups[i].close()
                _popups[i].destroy()
            }
        }
        // Nobody can answer what this window showed any more: it ends as closed unanswered, so that
        // it neither comes back over a later window nor keeps its callback; only a question meant to
        // outlive its window waits for the next one.
        var unanswered = []
        var huds = $state.windowHud
        for (var j = 0; j < huds.length; ++j) {
            if (_callTags.hasOwnProperty(huds[j].tag) && !huds[j].outlivesWindow)
                unanswered.push(huds[j].tag)
        }
        for (var k = 0; k < unanswered.length; ++k)
            $state.windowHudCloseTap(unanswered[k])
    }
}
