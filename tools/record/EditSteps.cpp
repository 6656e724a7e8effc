#include "EditSteps.h"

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
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseAmount(std::string_view text, double& amount) {
    return ParseNumber(text, amount) && std::isfinite(amount) && amount >= 0;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

bool ParseRanges(const std::string& text, EditValue& value) {
    std::string_view rest = text;
    while (true) {
        std::string_view piece = rest.substr(0, rest.find(','));
        std::size_t dash = piece.find('-');
        NumberRange range{};
        if (!ParseNumber(piece.substr(0, dash), range.first)) {
            return false;
        }
        if (dash == std::string_view::npos) {
            range.last = range.first;
        } else if (dash + 1 < piece.size()) {
            std::size_t last = 0;
            if (!ParseNumber(piece.substr(dash + 1), last) || last < range.first) {
                return false;
            }
            range.last = last;
        }
        value.ranges.push_back(range);
        if (piece.size() == rest.size()) {
            return true;
        }
        rest.remove_prefix(piece.size() + 1);
    }
}

bool ParseFactor(const std::string& text, EditValue& value) { return ParseAmount(text, value.number); }

bool ParseTime(const std::string& text, EditValue& value) {
    std::string_view number = text;
    double unit = 0;
    if (EndsWith(number, "ms")) {
        number.remove_suffix(2);
        unit = 1;
    } else if (EndsWith(number, "s")) {
        number.remove_suffix(1);
        unit = 1000;
    }
    double amount = 0;
    if (unit == 0 || !ParseAmount(number, amount) || amount * unit > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    value.milliseconds = static_cast<std::uint32_t>(std::llround(amount * unit));
    return true;
}

bool ParsePixels(const std::string& text, EditValue& value) {
    std::string_view number = text;
    if (EndsWith(number, "px")) {
        number.remove_suffix(2);
    }
    return ParseAmount(number, value.number);
}

bool DeleteEdit(const EventList& events, const EditValue& value, EventEdit& edit, std::string& error) {
    EventSelection selection;
    for (const NumberRange& range : value.ranges) {
        std::size_t last = range.last.value_or(events.size() - 1);
        if (range.first >= events.size() || last >= events.size()) {
            error = events.empty() ? std::string("no events are left at that point")
                                   : Format("the record has %zu events at that point, numbered 0 to %zu",
                                            events.size(), events.size() - 1);
            return false;
        }
        selection.Add({range.first, last + 1});
    }
    edit = DeleteEvents(events, selection);
    return true;
}

bool ScaleEdit(const EventList& events, const EditValue& value, EventEdit& edit, std::string&) {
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

// The trimming of the stop hotkey's key presses at a recording's end (--trim-stop-keys) joins
// this table once the engine has it.
const EditOption kEditOptions[] = {
    {"--delete", "give event numbers as dump prints them, such as 10-20, 7 or 30- (to the end), joined by commas",
     ParseRanges, DeleteEdit},
    {"--scale", "give a factor of 0 or more, such as 0.5", ParseFactor, ScaleEdit},
    {"--max-idle", "give a time such as 2s or 500ms", ParseTime, MaxIdleEdit},
    {"--simplify", "give a distance such as 2px", ParsePixels, SimplifyEdit},
};

}  // namespace

const EditOption* FindEditOption(const std::string& name) {
    for (const EditOption& option : kEditOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}
