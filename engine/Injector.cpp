#include "Injector.h"

namespace {

constexpr std::uint32_t VK_SHIFT_KEY = 0x10;
constexpr std::uint32_t VK_CONTROL_KEY = 0x11;
constexpr std::uint32_t VK_MENU_KEY = 0x12;

// The recorded button of a button event: 0 left, 1 middle, 2 right.
unsigned ButtonIndex(std::uint16_t type) { return (type - EV_LBUTTON_DOWN) / 2; }

constexpr std::uint16_t kButtonUps[] = {EV_LBUTTON_UP, EV_MBUTTON_UP, EV_RBUTTON_UP};  // each its down + 1

bool IsButtonDown(std::uint16_t type) { return type == EV_LBUTTON_DOWN || type == EV_MBUTTON_DOWN || type == EV_RBUTTON_DOWN; }

}  // namespace

std::int32_t NormalizedCoordinate(int offset, int extent) {
    if (extent <= 0) {
        return 0;
    }
    // Rounded up, so that Windows' truncating conversion back to pixels gives `offset` again.
    std::int64_t scaled = std::int64_t{offset} * 65536;
    return static_cast<std::int32_t>(offset >= 0 ? (scaled + extent - 1) / extent : scaled / extent);
}

void Injector::BeginRun(const ScreenMetrics& screen, OsVersion version) {
    screen_ = screen;
    absoluteMoves_ = version.major > 6 || (version.major == 6 && version.minor > 1);
    heldKeys_.reset();
    heldButtons_.reset();
}

bool Injector::Inject(const InputEvent& event) {
    if (event.type > lastPlayedType_) {
        return false;
    }
    switch (event.type) {
    case EV_MOUSE_MOVE:
        InjectMove(event.x, event.y);
        break;
    case EV_WHEEL:
        platform_.SetCursorPosition(event.x, event.y);
        platform_.SendMouseInput(MOUSE_WHEEL, 0, 0, event.wheelDelta);
        break;
    case EV_KEY_DOWN:
    case EV_KEY_UP:
        InjectKey(event, event.type == EV_KEY_UP);
        break;
    default:
        InjectButton(event.x, event.y, event.type);
        break;
    }
    return true;
}

// Moves go through absolute mouse input over the whole virtual screen, so that positions on
// every monitor are reached; before Windows 8 the cursor is simply put there.
void Injector::InjectMove(int x, int y) {
    if (!absoluteMoves_) {
        platform_.SetCursorPosition(x, y);
        return;
    }
    platform_.SendMouseInput(MOUSE_MOVE | MOUSE_ABSOLUTE | MOUSE_VIRTUALDESK,
                             NormalizedCoordinate(x - screen_.virtualLeft, screen_.virtualWidth),
                             NormalizedCoordinate(y - screen_.virtualTop, screen_.virtualHeight), 0);
}

void Injector::InjectButton(int x, int y, std::uint16_t type) {
    platform_.SetCursorPosition(x, y);
    platform_.SendMouseInput(ButtonFlag(type), 0, 0, 0);
    heldButtons_.set(ButtonIndex(type), IsButtonDown(type));
}

// With swapped buttons the recorded left button is the physical right one and the other way round.
std::uint32_t Injector::ButtonFlag(std::uint16_t type) const {
    bool swapped = screen_.buttonsSwapped;
    switch (type) {
    case EV_LBUTTON_DOWN: return swapped ? MOUSE_RIGHTDOWN : MOUSE_LEFTDOWN;
    case EV_LBUTTON_UP: return swapped ? MOUSE_RIGHTUP : MOUSE_LEFTUP;
    case EV_MBUTTON_DOWN: return MOUSE_MIDDLEDOWN;
    case EV_MBUTTON_UP: return MOUSE_MIDDLEUP;
    case EV_RBUTTON_DOWN: return swapped ? MOUSE_LEFTDOWN : MOUSE_RIGHTDOWN;
    default: return swapped ? MOUSE_LEFTUP : MOUSE_RIGHTUP;
    }
}

void Injector::InjectKey(const InputEvent& event, bool up) {
    // The recorded 32-bit key code spans x (low half) and y (high half).
    std::uint32_t virtualKey = static_cast<std::uint16_t>(event.x) | (std::uint32_t{static_cast<std::uint16_t>(event.y)} << 16);
    SendKey(virtualKey, up ? std::uint32_t{KEY_KEYUP} : 0);
    heldKeys_.set(virtualKey & 0xFF, !up);
}

void Injector::SendKey(std::uint32_t virtualKey, std::uint32_t flags) {
    platform_.SendKeyInput(static_cast<std::uint8_t>(virtualKey & 0xFF),
                           static_cast<std::uint8_t>(platform_.ScanCodeOf(virtualKey) & 0xFF), flags);
}

void Injector::ReleaseHeldInput() {
    LetGoOfHeldInput();
    ForgetHeldInput();
}

void Injector::LetGoOfHeldInput() {
    for (unsigned key = 0; key < heldKeys_.size(); ++key) {
        if (heldKeys_.test(key)) {
            SendKey(key, KEY_KEYUP);
        }
    }
    for (std::uint16_t up : kButtonUps) {
        if (heldButtons_.test(ButtonIndex(up))) {
            platform_.SendMouseInput(ButtonFlag(up), 0, 0, 0);
        }
    }
}

// Where the cursor is now: the run put it back where it was when the pause began.
void Injector::PressHeldInputAgain() {
    for (unsigned key = 0; key < heldKeys_.size(); ++key) {
        if (heldKeys_.test(key)) {
            SendKey(key, 0);
        }
    }
    for (std::uint16_t up : kButtonUps) {
        if (heldButtons_.test(ButtonIndex(up))) {
            platform_.SendMouseInput(ButtonFlag(static_cast<std::uint16_t>(up - 1)), 0, 0, 0);
        }
    }
}

void Injector::ForgetHeldInput() {
    heldKeys_.reset();
    heldButtons_.reset();
}

void Injector::ReleaseModifiers() {
    for (std::uint32_t key : {VK_SHIFT_KEY, VK_CONTROL_KEY, VK_MENU_KEY}) {
        SendKey(key, KEY_KEYUP);
    }
}
