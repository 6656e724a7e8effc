/*
 * Tells the user's own mouse and keyboard apart from a run's injected input, fed one hook event at
 * a time. Begin resets the state from the cursor's place and the stop and pause combos. OnMouse
 * and OnKey update it per event, and CursorPlacedAt notes each place the run puts the cursor. The
 * run polls HandOnMouse and the Take methods, and calls ForgetHand to measure afresh.
 */
#include "UserInputWatch.h"

#include "Capture.h"

namespace {

enum : std::uint32_t {
    WM_MOUSEMOVE_MESSAGE = 0x0200,
    WM_LBUTTONDOWN_MESSAGE = 0x0201,
    WM_RBUTTONDOWN_MESSAGE = 0x0204,
    WM_MBUTTONDOWN_MESSAGE = 0x0207,
    WM_XBUTTONDOWN_MESSAGE = 0x020B,
    WM_MOUSEHWHEEL_MESSAGE = 0x020E,
};

bool IsPressOrTurn(std::uint32_t message) {
    switch (message) {
    case WM_LBUTTONDOWN_MESSAGE:
    case WM_RBUTTONDOWN_MESSAGE:
    case WM_MBUTTONDOWN_MESSAGE:
    case WM_XBUTTONDOWN_MESSAGE:
    case WM_MOUSEWHEEL_MESSAGE:
    case WM_MOUSEHWHEEL_MESSAGE:
        return true;
    default:
        return false;
    }
}

// The bit of a modifier key in the held-key set: Shift, Ctrl and Alt, each as the generic key,
// the left one and the right one, as the keyboard hook may report them.
std::uint32_t ModifierKeyBit(std::uint32_t virtualKey) {
    switch (virtualKey) {
    case 0x10: return 1u << 0;  // VK_SHIFT
    case 0xA0: return 1u << 1;  // VK_LSHIFT
    case 0xA1: return 1u << 2;  // VK_RSHIFT
    case 0x11: return 1u << 3;  // VK_CONTROL
    case 0xA2: return 1u << 4;  // VK_LCONTROL
    case 0xA3: return 1u << 5;  // VK_RCONTROL
    case 0x12: return 1u << 6;  // VK_MENU
    case 0xA4: return 1u << 7;  // VK_LMENU
    case 0xA5: return 1u << 8;  // VK_RMENU
    default: return 0;
    }
}

// Bits 0-2 are the Shift keys, 3-5 Ctrl and 6-8 Alt, so any key of a group sets that group's flag.
std::uint32_t ComboModifiers(std::uint32_t heldKeys) {
    std::uint32_t modifiers = 0;
    if (heldKeys & 0007) modifiers |= kComboShift;
    if (heldKeys & 0070) modifiers |= kComboControl;
    if (heldKeys & 0700) modifiers |= kComboAlt;
    return modifiers;
}

bool IsPress(const KeyCombo& combo, std::uint32_t virtualKey, std::uint32_t modifiers) {
    // A key of 0 never matches. The modifiers must match exactly, so Ctrl+Shift+key does not fire
    // a Ctrl+key combo.
    return combo.key != 0 && combo.key == virtualKey && combo.modifiers == modifiers;
}

constexpr std::uint64_t kNowhere = ~std::uint64_t{0};

std::int64_t SquaredLength(ScreenPoint step) {
    return std::int64_t{step.x} * step.x + std::int64_t{step.y} * step.y;
}

}  // namespace

std::uint64_t UserInputWatch::Packed(ScreenPoint point) {
    // x goes in the low 32 bits and y in the high, each as its 32-bit pattern, so negative
    // coordinates come back unchanged.
    return static_cast<std::uint32_t>(point.x) | std::uint64_t{static_cast<std::uint32_t>(point.y)} << 32;
}

ScreenPoint UserInputWatch::Unpacked(std::uint64_t packed) {
    return {static_cast<int>(static_cast<std::uint32_t>(packed)),
            static_cast<int>(static_cast<std::uint32_t>(packed >> 32))};
}

void UserInputWatch::Begin(ScreenPoint cursor, KeyCombo stop, KeyCombo pause) {
    cursor_ = Packed(cursor);
    pointer_ = Packed(cursor);
    for (std::atomic<std::uint64_t>& place : placed_) {
        // Places from an earlier run are cleared so they are not taken for this run's placings.
        place = kNowhere;
    }
    userModifierKeys_ = 0;
    stop_ = stop;
    pause_ = pause;
    ForgetHand();
    stopPressed_ = false;
    pausePresses_ = 0;
}

// Every move, injected or not, says where the cursor is; only the user's own moves add up, so
// the run's moves between them neither hide nor fake a hand on the mouse.
void UserInputWatch::OnMouse(std::uint32_t message, int x, int y, bool injected) {
    if (!injected) {
        if (message == WM_MOUSEMOVE_MESSAGE && WasPlacedAt(Packed({x, y}))) {
            // The run's own placing; Wine may then put the cursor back where the X pointer stays.
        } else if (message == WM_MOUSEMOVE_MESSAGE) {
            ScreenPoint fromCursor = Unpacked(cursor_);
            ScreenPoint fromPointer = Unpacked(pointer_);
            ScreenPoint step = {x - fromCursor.x, y - fromCursor.y};
            ScreenPoint pointerStep = {x - fromPointer.x, y - fromPointer.y};
            // The step is measured from both the last reported cursor and the user's last pointer
            // place, and the shorter is kept. With the run's cursor at (500, 300) and the pointer
            // last at (100, 100), a move to (102, 101) counts as (2, 1).
            if (SquaredLength(pointerStep) < SquaredLength(step)) {
                step = pointerStep;
            }
            // Steps add up with their signs, so a jiggle back and forth cancels out.
            movedX_ += step.x;
            movedY_ += step.y;
            pointer_ = Packed({x, y});
        } else if (IsPressOrTurn(message)) {
            buttonOrWheel_ = true;
        }
    }
    cursor_ = Packed({x, y});
}

void UserInputWatch::CursorPlacedAt(ScreenPoint point) {
    // A ring of the last kPlacesKept placings, where the newest overwrites the oldest.
    placed_[nextPlace_++ % kPlacesKept] = Packed(point);
    cursor_ = Packed(point);
}

bool UserInputWatch::WasPlacedAt(std::uint64_t point) const {
    for (const std::atomic<std::uint64_t>& place : placed_) {
        if (place == point) {
            return true;
        }
    }
    return false;
}

bool UserInputWatch::OnKey(std::uint32_t message, std::uint32_t virtualKey, bool injected) {
    if (injected) {
        return false;
    }
    bool down = message == WM_KEYDOWN_MESSAGE || message == WM_SYSKEYDOWN_MESSAGE;
    // Modifier keys only update the held set and never count as a hotkey themselves.
    if (std::uint32_t bit = ModifierKeyBit(virtualKey)) {
        userModifierKeys_ = down ? userModifierKeys_ | bit : userModifierKeys_ & ~bit;
        return false;
    }
    if (!down) {
        return false;
    }
    std::uint32_t modifiers = ComboModifiers(userModifierKeys_);
    // Stop is tested before pause, so a combo set for both counts as stop.
    if (IsPress(stop_, virtualKey, modifiers)) {
        stopPressed_ = true;
        return true;
    }
    if (IsPress(pause_, virtualKey, modifiers)) {
        ++pausePresses_;
        return true;
    }
    return false;
}

bool UserInputWatch::HandOnMouse() const {
    // A press or wheel turn counts at once; movement counts only once the squared net travel
    // exceeds kHandToleranceSquared.
    return buttonOrWheel_ || SquaredLength({movedX_.load(), movedY_.load()}) > kHandToleranceSquared;
}

void UserInputWatch::ForgetHand() {
    movedX_ = 0;
    movedY_ = 0;
    buttonOrWheel_ = false;
}

// The exchange reports each stop press once.
bool UserInputWatch::TakeStopPress() { return stopPressed_.exchange(false); }

// Returns the pause presses since the last call and resets the count.
int UserInputWatch::TakePausePresses() { return pausePresses_.exchange(0); }
