#pragma once
// The edits of tevalo-record edit: each option's value as the user writes it ("10-20,30-",
// "0.5", "2s", "2px", "shift+F2") and the engine's edit it stands for on the record as the steps
// before it left it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/EditOperations.h"

// Event numbers as dump prints them, both ends included; no last: to the end.
struct NumberRange {
    std::size_t first;
    std::optional<std::size_t> last;
};

struct EditValue {
    double number = 0;  // a factor or pixels
    std::uint32_t milliseconds = 0;
    std::vector<NumberRange> ranges;
    StopHotkeyKeys hotkey{};
};

struct EditOption {
    const char* name;       // "--scale"
    const char* valueHint;  // what a value looks like, for a wrong one
    const char* defaultText;  // the value of the option given alone; null: it needs one
    bool (*parse)(const std::string& text, EditValue& value);
    // False with the reason when the value does not fit the events.
    bool (*edit)(const EventList& events, const EditValue& value, EventEdit& edit, std::string& error);
};

// Null for a name no edit has.
const EditOption* FindEditOption(const std::string& name);

struct EditStep {
    const EditOption* option;
    std::string text;  // the value as given
    EditValue value;
};
