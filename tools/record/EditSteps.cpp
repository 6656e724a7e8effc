/*
 * Turns the text of each edit option into an EditValue and carries out the matching engine edit on
 * an event list. kEditOptions ties each option name to a parser and an edit function;
 * FindEditOption looks a name up, option.parse fills the value from the user's text, and
 * option.edit later applies it to the record as earlier steps left it. Parsers only return false
 * on malformed text and give no reason, since the table's hint says what a value should look like.
 * Of the edits, only delete can fail on the events, when a number lies beyond the record.
 */
#include "EditSteps.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "RecordReport.h"
#include "engine/EditOperations.h"

namespace {

// The whole text, and nothing else, is the number.
template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
    // from_chars takes no leading spaces or '+', an overflowing value sets an error, and any text
    // left after the number rejects it as well.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseAmount(std::string_view text, double& amount) {
    // from_chars also accepts spellings of infinity and NaN, hence the finite check; negatives are
    // refused too.
    return ParseNumber(text, amount) && std::isfinite(amount) && amount >= 0;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // Strictly longer, so a bare "ms" or "s" with no number before it does not count as ending
    // with the unit.
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

bool ParseRanges(const std::string& text, EditValue& value) {
    std::string_view rest = text;
    while (true) {
        // A piece runs to the next comma, or to the end of the text when there is none.
        std::string_view piece = rest.substr(0, rest.find(','));
        std::size_t dash = piece.find('-');
        NumberRange range{};
        // An empty piece, as from a leading comma or '7,,8', fails here, and so does '-5'.
        if (!ParseNumber(piece.substr(0, dash), range.first)) {
            return false;
        }
        if (dash == std::string_view::npos) {
            range.last = range.first;
        } else if (dash + 1 < piece.size()) {
            std::size_t last = 0;
            // '20-10' is refused: the last number may not be below the first.
            if (!ParseNumber(piece.substr(dash + 1), last) || last < range.first) {
                return false;
            }
            range.last = last;
        }
        value.ranges.push_back(range);
        // Only the last piece reaches the end of the text; a trailing comma leaves an empty piece
        // that then fails to parse.
        if (piece.size() == rest.size()) {
            return true;
        }
        // Skips the piece and the comma after it.
        rest.remove_prefix(piece.size() + 1);
    }
}

bool ParseFactor(const std::string& text, EditValue& value) { return ParseAmount(text, value.number); }

bool ParseTime(const std::string& text, EditValue& value) {
    std::string_view number = text;
    double unit = 0;
    // 'ms' is tested first because any text ending in 'ms' also ends in 's'.
    if (EndsWith(number, "ms")) {
        number.remove_suffix(2);
        unit = 1;
    } else if (EndsWith(number, "s")) {
        number.remove_suffix(1);
        unit = 1000;
    }
    double amount = 0;
    // A unit is required, so '2' alone fails. The product is checked before rounding so it fits 32
    // bits: '2s' gives 2 × 1000 = 2000 ms, and '1.5ms' rounds to 2.
    if (unit == 0 || !ParseAmount(number, amount) || amount * unit > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    value.milliseconds = static_cast<std::uint32_t>(std::llround(amount * unit));
    return true;
}

bool ParsePixels(const std::string& text, EditValue& value) {
    std::string_view number = text;
    // The unit is optional here, so '2' and '2px' both give 2.
    if (EndsWith(number, "px")) {
        number.remove_suffix(2);
    }
    return ParseAmount(number, value.number);
}

// The Windows virtual-key code of a key named as on the keyboard: F1 to F24, a letter or a digit.
bool ParseMainKey(std::string_view name, std::uint16_t& key) {
    // A single letter or digit is its own key code once upper-cased: 'p' gives 0x50, '7' gives
    // 0x37.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        key = static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(name[0])));
        return true;
    }
    unsigned number = 0;
    // 'F10' gives 0x70 + 10 - 1 = 0x79; 'F0' and 'F25' fall outside 1 to 24 and fail.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && ParseNumber(name.substr(1), number) &&
        number >= 1 && number <= 24) {
        key = static_cast<std::uint16_t>(0x70 + number - 1);  // VK_F1
        return true;
    }
    return false;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "shift+F2", "ctrl+alt+F10": modifiers, then the main key, joined by "+".
bool ParseHotkey(const std::string& text, EditValue& value) {
    StopHotkeyKeys hotkey{};
    std::string_view rest = text;
    // Each piece before a '+' must be a modifier, and the text after the last '+' is the main key;
    // a trailing '+' leaves an empty main key, which fails.
    for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos; rest.remove_prefix(plus + 1)) {
        std::string_view modifier = rest.substr(0, plus);
        // Names match without regard to case, and 'control' counts the same as 'ctrl'; a repeated
        // modifier just sets its flag again.
        bool* flag = SameLetters(modifier, "shift")                                        ? &hotkey.shift
                     : SameLetters(modifier, "ctrl") || SameLetters(modifier, "control") ? &hotkey.control
                     : SameLetters(modifier, "alt")                                        ? &hotkey.alt
                                                                                           : nullptr;
        if (flag == nullptr) {
            return false;
        }
        *flag = true;
    }
    if (!ParseMainKey(rest, hotkey.key)) {
        return false;
    }
    // The hotkey is stored only once the whole text has parsed.
    value.hotkey = hotkey;
    return true;
}

bool DeleteEdit(const EventList& events, const EditValue& value, EventEdit& edit, std::string& error) {
    EventSelection selection;
    for (const NumberRange& range : value.ranges) {
        // An open range runs to the last event. With no events, first >= size rejects the range
        // before the value of last matters.
        std::size_t last = range.last.value_or(events.size() - 1);
        // With 25 events, '20-30' fails with the message that events are numbered 0 to 24.
        if (range.first >= events.size() || last >= events.size()) {
            error = events.empty() ? std::string("no events are left at that point")
                                   : Format("the record has %zu events at that point, numbered 0 to %zu",
                                            events.size(), events.size() - 1);
            return false;
        }
        // Inclusive numbers become a half-open span: '10-20' adds 10 up to, not including, 21.
        selection.Add({range.first, last + 1});
    }
    edit = DeleteEvents(events, selection);
    return true;
}

bool ScaleEdit(const EventList& events, const EditValue& value, EventEdit& edit, std::string&) {
    // Scale, max-idle and simplify apply to every event and report no error.
    edit = ScaleDelays(events, EventSelection::All(events.size()), value.number);
    return true;
}

bool MaxIdleEdit(const EventList& events, const EditValue& value, EventEdit& edit, std::string&) {
    edit = LimitDelays(events, EventSelection::All(events.size()), value.milliseconds);
    return true;
}

bool SimplifyEdit(const EventList& events, const EditValue& value, EventEdit& edit, std::string&) {
    edit = SimplifyPath(events, EventSelection::All(events.size()), value.number);
    return true;
}

bool TrimStopKeysEdit(const EventList& events, const EditValue& value, EventEdit& edit, std::string&) {
    edit = TrimStopHotkeyPresses(events, value.hotkey);
    return true;
}

// Each entry pairs a parser with the edit that reads the field that parser fills: ranges, number,
// milliseconds or hotkey.
const EditOption kEditOptions[] = {
    {"--delete", "give event numbers as dump prints them, such as 10-20, 7 or 30- (to the end), joined by commas",
     nullptr, ParseRanges, DeleteEdit},
    {"--scale", "give a factor of 0 or more, such as 0.5", nullptr, ParseFactor, ScaleEdit},
    {"--max-idle", "give a time such as 2s or 500ms", nullptr, ParseTime, MaxIdleEdit},
    {"--simplify", "give a distance such as 2px", nullptr, ParsePixels, SimplifyEdit},
    // The stop-recording hotkey both programs have unless the user chose another.
    {"--trim-stop-keys", "give the hotkey after =, such as --trim-stop-keys=ctrl+alt+F10", "shift+F2",
     ParseHotkey, TrimStopKeysEdit},
};

}  // namespace

// Exact, case-sensitive comparison of the whole name, leading dashes included.
const EditOption* FindEditOption(const std::string& name) {
    for (const EditOption& option : kEditOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}
