#pragma once
// The repeat options (RepeatOptions): their live copy is the main dialog's controls, their
// stored copy one section of conf.ini, written when a run starts and read when the program starts.

#include <string>

#include "../engine/RunSettings.h"
#include "SettingsStore.h"

struct ProductProfile;

enum class RepeatOptionBox { Shutdown, NoActivate, Delay, RandomDelay };  // the check boxes
enum class DelayField { Hours, Minutes, Seconds };

// The main dialog's repeat-option controls, as the settings and the command line reach them.
class RepeatOptionControls {
public:
    virtual bool IsRepeatModeChecked(RepeatMode mode) const = 0;
    virtual void SetRepeatModeChecked(RepeatMode mode, bool checked) = 0;
    virtual std::wstring RepeatCountText() const = 0;
    virtual void SetRepeatCountText(const std::wstring& text) = 0;
    virtual std::wstring RepeatDurationText() const = 0;
    virtual void SetRepeatDurationText(const std::wstring& text) = 0;
    virtual int DurationUnitIndex() const = 0;  // -1 when nothing is selected
    virtual void SelectDurationUnit(int index) = 0;
    virtual bool IsBoxChecked(RepeatOptionBox box) const = 0;
    virtual void SetBoxChecked(RepeatOptionBox box, bool checked) = 0;
    virtual std::wstring DelayText(DelayField field) const = 0;
    virtual void SetDelayText(DelayField field, const std::wstring& text) = 0;
    virtual int SpeedPosition() const = 0;
    virtual void SetSpeedPosition(int position) = 0;  // redraws the slider

    // The record list: the selected record's path, if one is selected.
    virtual bool SelectedRecordPath(std::wstring& path) const = 0;
    // Selects every listed record with this path (ignoring case), shows it and focuses the list.
    virtual void SelectRecordsWithPath(const std::wstring& path) = 0;
    // Selects the record with this path, adding it to the list first if it is not listed.
    virtual void AddOrSelectRecord(const std::wstring& path) = 0;

    // Enable the fields that the checked radio button and the delay box call for.
    virtual void UpdateRepeatModeControls() = 0;
    virtual void UpdateDelayControls() = 0;

protected:
    ~RepeatOptionControls() = default;
};

// Checks exactly one of the three radio buttons.
void SelectRepeatMode(RepeatOptionControls& controls, RepeatMode mode);

// File to controls. A stored value that does not parse leaves its control as it is.
void LoadRepeatOptions(const SettingsStore& settings, const ProductProfile& profile, RepeatOptionControls& controls);
// Controls to file, each value written at once. With no record selected "Record" keeps its value.
void SaveRepeatOptions(SettingsStore& settings, const ProductProfile& profile, const RepeatOptionControls& controls);
