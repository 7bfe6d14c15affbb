#pragma once

#include "platform/HotkeyRegistrar.h"

#include <QAbstractNativeEventFilter>
#include <QMap>
#include <QPair>
#include <QVector>

#include <cstdint>

// Hotkeys as passive key grabs on the root window, on Qt's own connection so that the presses
// reach the application's native event filters. A grab holds a keycode, so the hotkeys are grabbed
// again whenever the keyboard mapping changes: a hotkey follows its letter, not the physical key.
class X11HotkeyRegistrar : public HotkeyRegistrar, private QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit X11HotkeyRegistrar(QObject* parent = nullptr);
    ~X11HotkeyRegistrar() override;

    bool isSupported() const override { return supported; }
    int grab(int key, Qt::KeyboardModifiers modifiers) override;
    void release(int id) override;
    int hotkeyIdOf(const QByteArray& eventType, void* message) const override;

signals:
    // The hotkeys are held on the keys of the keyboard mapping now in force.
    void regrabbed();

private:
    using KeyGrab = QPair<std::uint8_t, std::uint16_t>; // keycode, modifier mask
    struct Hotkey {
        int key = 0; // InputKey number
        QVector<std::uint8_t> keycodes;
        std::uint16_t modifiers = 0;
        QVector<KeyGrab> grabs; // every keycode with every lock variant
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
    bool isMappingChange(const void* event) const;
    void regrabAll();
    bool holds(const QVector<std::uint8_t>& keycodes, std::uint16_t modifiers) const;
    static void locate(Hotkey& hotkey); // its keycodes and grabs in the mapping now in force
    bool grabAll(const QVector<KeyGrab>& wanted);
    void ungrab(const QVector<KeyGrab>& grabs);

    bool supported = false;
    int xkbFirstEvent = -1; // -1 without the XKB extension
    bool regrabPending = false;
    int nextId = 1;
    QMap<int, Hotkey> hotkeys;
};
