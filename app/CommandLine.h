#pragma once
// The command line: an optional option block in angle brackets, then the path of a record to
// repeat at once, unattended, e.g. "<rtm 10 s 8 noquit> C:\Records\Login.teva".

#include <string>
#include <string_view>
#include <vector>

#include "../engine/ProgramFlags.h"
#include "RepeatOptions.h"

struct ProductProfile;

struct CommandLineOption {
    enum class Kind { RepeatTimes, RepeatFor, Delay, Speed };
    Kind kind;
    int values[3];     // the count, the duration or the speed; the delay's hours, minutes, seconds
    int durationUnit;  // RepeatFor: index into the unit list, 0 "ms" to 3 "hour"
    bool operator==(const CommandLineOption&) const = default;
};

struct ParsedCommandLine {
    bool missingClosingBracket = false;  // nothing else is taken from such a line
    bool keepRunning = false;            // "noquit"
    bool followWindows = false;          // "w"
    std::vector<CommandLineOption> options;  // in the order given; later ones overwrite earlier ones
    std::wstring recordPath;
};

// Options are matched ignoring case; unknown tokens are ignored; an option whose value does not
// read as its numbers is skipped together with that value; an option without a value ends the
// block. One pair of double quotes around the path is removed, and so is one opened before the
// block (a command prompt needs "<r 2>C:\rec.teva" or "<r 2>" C:\rec.teva).
ParsedCommandLine ParseCommandLine(std::wstring_view commandLine);

// What the main dialog's window does for the command line.
class CommandLineHost {
public:
    virtual void ShowMessage(const std::wstring& text) = 0;
    // No taskbar button and no area, although Windows still counts it as shown.
    virtual void MakeMainDialogInvisible() = 0;
    // So that a relative record path is taken from the program directory.
    virtual void UseProgramDirectoryAsCurrent() = 0;
    // Empty when the path does not resolve.
    virtual std::wstring LongPathName(const std::wstring& path) = 0;
    virtual void PostRepeatCommand() = 0;

protected:
    ~CommandLineHost() = default;
};

// What the main dialog shows when it starts: the repeat options and the record to select.
struct StartOptions {
    RepeatOptions options;   // starts as the dialog's defaults
    bool addRecord = false;  // the command line's record is added to the list when it is not listed
};

// The main dialog's start: with an empty command line the repeat options come from the settings;
// otherwise the command line changes them and posts the Repeat command. False when the dialog's
// initialisation must end at once (an option block without its closing bracket).
bool ApplyStartOptions(std::wstring_view commandLine, const ProductProfile& profile, const SettingsStore& settings,
                       StartOptions& start, CommandLineHost& host, ProgramFlags& flags);

// The process exit code: -2 when the user stopped an unattended run; the reason when a
// command-line run could not play; else 0.
int ProgramExitCode(const ProgramFlags& flags);
