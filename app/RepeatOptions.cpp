#include "RepeatOptions.h"

#include "../engine/TextFormat.h"
#include "ProductProfile.h"
#include "TextScan.h"

namespace {

const struct {
    RepeatMode mode;
    const wchar_t* word;  // the stored "RepeatType"
} kRepeatModeWords[] = {{RepeatMode::Once, L"Once"}, {RepeatMode::Times, L"Times"}, {RepeatMode::Time, L"Time"}};

const struct {
    DelayField field;
    const wchar_t* key;
} kDelayKeys[] = {{DelayField::Hours, L"DelayHour"}, {DelayField::Minutes, L"DelayMin"}, {DelayField::Seconds, L"DelaySec"}};

// The check boxes in their order in the file; "NoAct" only where the program has the box.
struct BoxKey {
    RepeatOptionBox box;
    const wchar_t* key;
};
constexpr BoxKey kShutdownKey = {RepeatOptionBox::Shutdown, L"Shutdown"};
constexpr BoxKey kNoActivateKey = {RepeatOptionBox::NoActivate, L"NoAct"};
constexpr BoxKey kDelayBoxKey = {RepeatOptionBox::Delay, L"Delay"};
constexpr BoxKey kRandomDelayKey = {RepeatOptionBox::RandomDelay, L"RandDelay"};

std::wstring DecimalText(int value) { return FormatText(L"%d", {value}); }

// A count read from its field: anything unreadable, and 0, stands for one.
int CountFromText(const std::wstring& text) {
    int count = 1;
    ParseDecimal(text, count);
    return count == 0 ? 1 : count;
}

int NumberFromText(const std::wstring& text) {
    int number = 0;
    return ParseDecimal(text, number) ? number : 0;
}

// Reads one repeat option of the program's section.
class StoredOptions {
public:
    StoredOptions(const SettingsStore& settings, const ProductProfile& profile)
        : settings_(settings), section_(profile.repeatOptionsSection) {}

    std::wstring Text(const wchar_t* key, const wchar_t* defaultValue) const {
        return settings_.ReadSetting(section_, key, defaultValue);
    }
    bool Number(const wchar_t* key, const wchar_t* defaultValue, int& number) const {
        return ParseDecimal(Text(key, defaultValue), number);
    }
    // A box is checked exactly when its value is "1".
    bool Box(const BoxKey& box) const { return Text(box.key, L"0") == L"1"; }

private:
    const SettingsStore& settings_;
    std::wstring section_;
};

void SaveBox(SettingsStore& settings, const std::wstring& section, const BoxKey& box,
             const RepeatOptionControls& controls) {
    settings.WriteSetting(section, box.key, controls.IsBoxChecked(box.box) ? L"1" : L"0");
}

}  // namespace

void SelectRepeatMode(RepeatOptionControls& controls, RepeatMode mode) {
    for (const auto& entry : kRepeatModeWords) {
        controls.SetRepeatModeChecked(entry.mode, entry.mode == mode);
    }
}

void LoadRepeatOptions(const SettingsStore& settings, const ProductProfile& profile, RepeatOptionControls& controls) {
    StoredOptions stored(settings, profile);

    // A word matching none of the three leaves every button unchecked; the run then repeats once.
    std::wstring repeatType = stored.Text(L"RepeatType", L"Once");
    for (const auto& entry : kRepeatModeWords) {
        controls.SetRepeatModeChecked(entry.mode, repeatType == entry.word);
    }
    int number = 0;
    if (stored.Number(L"RepeatTimes", L"1", number)) {
        controls.SetRepeatCountText(DecimalText(number == 0 ? 1 : number));
    }
    if (stored.Number(L"RepeatTime", L"1", number)) {
        controls.SetRepeatDurationText(DecimalText(number == 0 ? 1 : number));
    }
    if (stored.Number(L"RepeatTimeType", L"2", number)) {
        controls.SelectDurationUnit(number);
    }
    controls.SetBoxChecked(RepeatOptionBox::Shutdown, stored.Box(kShutdownKey));
    if (profile.engine.noActivateOption) {
        controls.SetBoxChecked(RepeatOptionBox::NoActivate, stored.Box(kNoActivateKey));
    }
    controls.SetBoxChecked(RepeatOptionBox::Delay, stored.Box(kDelayBoxKey));
    for (const auto& delay : kDelayKeys) {
        if (stored.Number(delay.key, L"0", number)) {
            controls.SetDelayText(delay.field, DecimalText(number));
        }
    }
    controls.SetBoxChecked(RepeatOptionBox::RandomDelay, stored.Box(kRandomDelayKey));
    if (stored.Number(L"Speed", L"5", number)) {
        controls.SetSpeedPosition(number);
    }
    std::wstring record = stored.Text(L"Record", L"");
    if (!record.empty()) {
        controls.SelectRecordsWithPath(record);
    }
}

void SaveRepeatOptions(SettingsStore& settings, const ProductProfile& profile, const RepeatOptionControls& controls) {
    const std::wstring section = profile.repeatOptionsSection;

    std::wstring repeatType;
    for (const auto& entry : kRepeatModeWords) {
        if (controls.IsRepeatModeChecked(entry.mode)) {
            repeatType = entry.word;
            break;
        }
    }
    settings.WriteSetting(section, L"RepeatType", repeatType);
    settings.WriteSetting(section, L"RepeatTimes", DecimalText(CountFromText(controls.RepeatCountText())));
    settings.WriteSetting(section, L"RepeatTime", DecimalText(CountFromText(controls.RepeatDurationText())));
    settings.WriteSetting(section, L"RepeatTimeType", DecimalText(controls.DurationUnitIndex()));
    SaveBox(settings, section, kShutdownKey, controls);
    if (profile.engine.noActivateOption) {
        SaveBox(settings, section, kNoActivateKey, controls);
    }
    SaveBox(settings, section, kDelayBoxKey, controls);
    for (const auto& delay : kDelayKeys) {
        settings.WriteSetting(section, delay.key, DecimalText(NumberFromText(controls.DelayText(delay.field))));
    }
    SaveBox(settings, section, kRandomDelayKey, controls);
    settings.WriteSetting(section, L"Speed", DecimalText(controls.SpeedPosition()));
    std::wstring record;
    if (controls.SelectedRecordPath(record)) {
        settings.WriteSetting(section, L"Record", record);
    }
}
