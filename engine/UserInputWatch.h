#pragma once
// What the user's own hand does while a run plays, told apart from the run's injected input by
// the flag Windows puts on injected input. The run's low-level hooks feed it on a thread of their
// own; the run reads it between events and wait slices. A hook call only tests flags and adds:
// Windows removes a low-level hook that is slow.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "KeyCombo.h"
#include "Platform.h"

constexpr int kHandToleranceSquared = 25;  // a hand may move the cursor 5 pixels


class UserInputWatch {
public:
    // A run begins with the cursor (and the pointer) where it is; the hotkeys are those the user may press.
    void Begin(ScreenPoint cursor, KeyCombo stop, KeyCombo pause);

    // Hook side: every mouse and keyboard message as the low-level hooks receive it.
    void OnMouse(std::uint32_t message, int x, int y, bool injected);
    // True for the user's own press of the stop or pause hotkey: the key is the program's, and no
    // window gets it (as with a registered hotkey).
    bool OnKey(std::uint32_t message, std::uint32_t virtualKey, bool injected);

    // Run side. The run is about to put the cursor there itself; Wine reports that to the hooks
    // as a move that is not injected.
    void CursorPlacedAt(ScreenPoint point);
    // A hand on the mouse: the user moved the cursor more than 5 pixels away from where
    // their movement began, pressed a button or turned the wheel.
    bool HandOnMouse() const;
    // After a pause, what the hand did while the run waited is forgiven.
    void ForgetHand();
    bool TakeStopPress();
    // How many times the pause hotkey was pressed since the last call: each press toggles.
    int TakePausePresses();

private:
    static std::uint64_t Packed(ScreenPoint point);
    static ScreenPoint Unpacked(std::uint64_t packed);

    // Where the last move of any kind (or the run's placing) put the cursor, and where the user's
    // own last move put the pointer. Under Windows a hand moves the cursor from the first; under
    // Wine, whose injected moves and placings leave the X pointer where it was, from the second,
    // and Wine reports a window appearing or going under the pointer as a move of the user's to
    // where the pointer is. A hand's move is the shorter of the two.
    std::atomic<std::uint64_t> cursor_{0};
    std::atomic<std::uint64_t> pointer_{0};
    bool WasPlacedAt(std::uint64_t point) const;

    // Where the run last put the cursor, the latest first: Wine's report of a placing may come
    // after the next ones.
    static constexpr std::size_t kPlacesKept = 16;
    std::atomic<std::uint64_t> placed_[kPlacesKept];
    std::atomic<std::size_t> nextPlace_{0};
    std::uint32_t userModifierKeys_ = 0;  // the hook thread's: left and right Shift, Ctrl and Alt held by the user

    KeyCombo stop_;
    KeyCombo pause_;
    std::atomic<int> movedX_{0};  // the user's own moves, added up
    std::atomic<int> movedY_{0};
    std::atomic<bool> buttonOrWheel_{false};
    std::atomic<bool> stopPressed_{false};
    std::atomic<int> pausePresses_{0};
};
