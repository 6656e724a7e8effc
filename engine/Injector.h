#pragma once
// Turns one stored event into synthetic input, and remembers what a pass holds down so that
// nothing stays pressed when the pass ends.

#include <bitset>
#include <cstdint>

#include "InputEvent.h"
#include "Platform.h"

class Injector {
public:
    // lastPlayedType: EV_KEY_UP, or EV_WHEEL for a program that never synthesises keyboard input.
    Injector(Platform& platform, std::uint16_t lastPlayedType)
        : platform_(platform), lastPlayedType_(lastPlayedType) {}

    // Screen size, swap flag and Windows version, read once per run.
    void BeginRun(const ScreenMetrics& screen, OsVersion version);

    // False for a type this program does not play: nothing was injected.
    bool Inject(const InputEvent& event);
    // Whether playing the event puts the cursor at its point (rather than injecting a move there).
    bool PlacesCursor(const InputEvent& event) const {
        return IsMouseEvent(event) && (event.type != EV_MOUSE_MOVE || !absoluteMoves_);
    }

    // Releases every key and button that this pass pressed and did not release.
    void ReleaseHeldInput();
    // A pause: lets go of what the pass holds, and presses it again on resume.
    void LetGoOfHeldInput();
    void PressHeldInputAgain();
    void ForgetHeldInput();
    // Releases Shift, Ctrl and Alt, whether or not the pass pressed them.
    void ReleaseModifiers();

private:
    void InjectMove(int x, int y);
    void InjectButton(int x, int y, std::uint16_t type);
    void InjectKey(const InputEvent& event, bool up);
    void SendKey(std::uint32_t virtualKey, std::uint32_t flags);
    std::uint32_t ButtonFlag(std::uint16_t type) const;

    Platform& platform_;
    const std::uint16_t lastPlayedType_;
    ScreenMetrics screen_;
    bool absoluteMoves_ = false;
    std::bitset<256> heldKeys_;
    std::bitset<3> heldButtons_;  // left, middle, right as recorded
};

// The absolute mouse coordinate (0 to 65535 across `extent` pixels) that lands on pixel `offset`.
std::int32_t NormalizedCoordinate(int offset, int extent);
