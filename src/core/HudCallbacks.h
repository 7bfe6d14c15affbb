#pragma once

#include <functional>

// The answers a pending hud can get; all are always callable. A hud closed without an answer runs
// onClose, which is onCancel unless the cancel button does more than say no.
struct HudCallbacks
{
    std::function<void()> onSure;
    std::function<void()> onCancel;
    std::function<void()> onClose;
};
