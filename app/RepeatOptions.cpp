/*
 * Converts the repeat options between the profile's settings section and the dialog's field
 * values. Loading reads each key through StoredOptions, which falls back to a default for missing,
 * unparsable or out-of-range text and shows counts and delays as decimal text. Saving writes the
 * keys back, turning field text into numbers through CountFieldNumber and DelayFieldNumber. The
 * check boxes and delay fields are listed in tables of member pointers that loading and saving
 * share. The no-activate box is read and written only when the engine profile offers it.
 */
#include "RepeatOptions.h"

#include <algorithm>
#include <cstdint>

#include "../engine/RunSettings.h"
#include "../engine/TextFormat.h"
#include "ProductProfile.h"
#include "TextScan.h"

namespace {

// The unit is stored as its index in this order, and loading accepts only 0 to 3.
constexpr int kUnitCount = 4;         // "ms", "second", "minute", "hour"
constexpr int kMinuteUnitIndex = 2;
constexpr int kFastestSpeed = 10;
constexpr int kNormalSpeed = 5;

struct ModeWord {
    RepeatMode mode;
    const wchar_t* word;  // the stored "RepeatType"
};
// Words match exactly, letter case included; any other stored word loads as Once.
constexpr ModeWord kRepeatModeWords[] = {
    {RepeatMode::Once, L"Once"}, {RepeatMode::Times, L"Times"}, {RepeatMode::Time, L"Time"}};

// A check box of the file and its field; "NoAct" only where the program has the box.
struct BoxKey {
    // A pointer to the bool field, so that one key entry drives both loading and saving.
    bool RepeatControls::*field;
    const wchar_t* key;
};
constexpr BoxKey kShutdownKey = {&RepeatControls::shutdownChecked, L"Shutdown"};
constexpr BoxKey kNoActivateKey = {&RepeatControls::noActivateChecked, L"NoAct"};
constexpr BoxKey kDelayBoxKey = {&RepeatControls::delayChecked, L"Delay"};
constexpr BoxKey kRandomDelayKey = {&RepeatControls::randomDelayChecked, L"RandDelay"};

struct DelayKey {
    std::wstring RepeatControls::*field;
    const wchar_t* key;
};
constexpr DelayKey kDelayKeys[] = {{&RepeatControls::delayHoursText, L"DelayHour"},
                                   {&RepeatControls::delayMinutesText, L"DelayMin"},
                                   {&RepeatControls::delaySecondsText, L"DelaySec"}};

std::wstring DecimalText(long long value) { return FormatText(L"%d", {value}); }

// Reads one repeat option of the program's section.
class StoredOptions {
public:
    StoredOptions(const SettingsStore& settings, const ProductProfile& profile)
        : settings_(settings), section_(profile.repeatOptionsSection) {}

    // A missing key reads as empty text, which then fails to parse and gives the fallback.
    std::wstring Text(const wchar_t* key) const { return settings_.ReadSetting(section_, key, L""); }
    // The stored number when it parses and lies in [minimum, maximum], else the fallback.
    int Number(const wchar_t* key, int minimum, int maximum, int fallback) const {
        int number = 0;
        // Text such as "abc", "" or a number outside [minimum, maximum] gives the fallback.
        if (!ParseDecimal(Text(key), number) || number < minimum || number > maximum) {
            return fallback;
        }
        return number;
    }
    // A stored count as its field shows it: 0 is one pass, as the run reads it.
    std::wstring Count(const wchar_t* key) const { return DecimalText(std::max(Number(key, 0, INT32_MAX, 1), 1)); }
    // A box is checked exactly when its value is "1".
    bool Box(const BoxKey& box) const { return Text(box.key) == L"1"; }

private:
    const SettingsStore& settings_;
    std::wstring section_;
};

RepeatMode StoredMode(const std::wstring& word) {
    for (const ModeWord& entry : kRepeatModeWords) {
        if (word == entry.word) return entry.mode;
    }
    return RepeatMode::Once;
}

const wchar_t* CheckedModeWord(const RepeatControls& fields) {
    // When several flags are set, Once wins, then Times. With none set, an empty word is stored,
    // which loads back as Once.
    if (fields.onceChecked) return L"Once";
    if (fields.timesChecked) return L"Times";
    if (fields.timeChecked) return L"Time";
    return L"";
}

void SaveBox(SettingsStore& settings, const std::wstring& section, const BoxKey& box, const RepeatControls& fields) {
    // Checked is stored as "1" and unchecked as "0", the form Box reads back.
    settings.WriteSetting(section, box.key, fields.*box.field ? L"1" : L"0");
}

}  // namespace

RepeatControls DefaultRepeatControls() {
    RepeatControls fields;
    // Only Once is selected; the other modes keep their default values.
    fields.onceChecked = true;
    fields.timesText = L"1";
    fields.timeText = L"1";
    fields.timeUnitIndex = kMinuteUnitIndex;
    fields.delayHoursText = L"0";
    fields.delayMinutesText = L"0";
    fields.delaySecondsText = L"0";
    fields.speedPosition = kNormalSpeed;
    return fields;
}

void SelectRepeatMode(RepeatControls& fields, RepeatMode mode) {
    fields.onceChecked = mode == RepeatMode::Once;
    fields.timesChecked = mode == RepeatMode::Times;
    fields.timeChecked = mode == RepeatMode::Time;
}

RepeatOptions LoadRepeatOptions(const SettingsStore& settings, const ProductProfile& profile) {
    StoredOptions stored(settings, profile);
    RepeatOptions options;
    RepeatControls& fields = options.fields;
    SelectRepeatMode(fields, StoredMode(stored.Text(L"RepeatType")));
    fields.timesText = stored.Count(L"RepeatTimes");
    fields.timeText = stored.Count(L"RepeatTime");
    fields.timeUnitIndex = stored.Number(L"RepeatTimeType", 0, kUnitCount - 1, kMinuteUnitIndex);
    fields.shutdownChecked = stored.Box(kShutdownKey);
    // When the engine profile lacks the option, the box stays unchecked whatever the file holds.
    fields.noActivateChecked = profile.engine.noActivateOption && stored.Box(kNoActivateKey);
    fields.delayChecked = stored.Box(kDelayBoxKey);
    for (const DelayKey& delay : kDelayKeys) {
        // A delay that is missing, unparsable or negative shows as "0".
        fields.*delay.field = DecimalText(stored.Number(delay.key, 0, INT32_MAX, 0));
    }
    fields.randomDelayChecked = stored.Box(kRandomDelayKey);
    // Speed ranges from 0 to 10; anything else gives the middle position, 5.
    fields.speedPosition = stored.Number(L"Speed", 0, kFastestSpeed, kNormalSpeed);
    // The record path is taken as stored, without any check.
    options.record = stored.Text(L"Record");
    return options;
}

void SaveRepeatOptions(SettingsStore& settings, const ProductProfile& profile, const RepeatOptions& options) {
    const std::wstring section = profile.repeatOptionsSection;
    const RepeatControls& fields = options.fields;
    settings.WriteSetting(section, L"RepeatType", CheckedModeWord(fields));
    settings.WriteSetting(section, L"RepeatTimes", DecimalText(CountFieldNumber(fields.timesText)));
    settings.WriteSetting(section, L"RepeatTime", DecimalText(CountFieldNumber(fields.timeText)));
    settings.WriteSetting(section, L"RepeatTimeType", DecimalText(fields.timeUnitIndex));
    SaveBox(settings, section, kShutdownKey, fields);
    if (profile.engine.noActivateOption) {
        // Without the option the NoAct key is not written, so any stored value stays as it was.
        SaveBox(settings, section, kNoActivateKey, fields);
    }
    SaveBox(settings, section, kDelayBoxKey, fields);
    for (const DelayKey& delay : kDelayKeys) {
        // The delay fields' text is turned into a number by DelayFieldNumber before it is written.
        settings.WriteSetting(section, delay.key, DecimalText(DelayFieldNumber(fields.*delay.field)));
    }
    SaveBox(settings, section, kRandomDelayKey, fields);
    settings.WriteSetting(section, L"Speed", DecimalText(fields.speedPosition));
    // An empty record leaves the previously stored Record value in place instead of clearing it.
    if (!options.record.empty()) {
        settings.WriteSetting(section, L"Record", options.record);
    }
}
