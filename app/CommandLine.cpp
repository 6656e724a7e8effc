#include "CommandLine.h"

#include "../engine/RepeatDriver.h"
#include "../engine/TextFormat.h"
#include "ProductProfile.h"
#include "TextScan.h"

namespace {

constexpr std::wstring_view kBlanks = L" \t";

const struct {
    std::wstring_view name;
    CommandLineOption::Kind kind;
    int durationUnit;
} kValueOptions[] = {
    {L"r", CommandLineOption::Kind::RepeatTimes, 0},   {L"rtms", CommandLineOption::Kind::RepeatFor, 0},
    {L"rts", CommandLineOption::Kind::RepeatFor, 1},   {L"rtm", CommandLineOption::Kind::RepeatFor, 2},
    {L"rth", CommandLineOption::Kind::RepeatFor, 3},   {L"d", CommandLineOption::Kind::Delay, 0},
    {L"s", CommandLineOption::Kind::Speed, 0},
};

std::vector<std::wstring> LowerCaseTokens(std::wstring_view block) {
    std::vector<std::wstring> tokens;
    std::size_t start = block.find_first_not_of(kBlanks);
    while (start != std::wstring_view::npos) {
        std::size_t end = block.find_first_of(kBlanks, start);
        std::wstring token(block.substr(start, end == std::wstring_view::npos ? end : end - start));
        for (wchar_t& c : token) {
            if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        }
        tokens.push_back(std::move(token));
        start = end == std::wstring_view::npos ? end : block.find_first_not_of(kBlanks, end);
    }
    return tokens;
}

// "%d:%d:%d", as the delay is written.
bool ScanClockValues(const std::wstring& text, int (&values)[3]) {
    std::size_t position = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (position >= text.size() || text[position] != L':') return false;
            ++position;
        }
        if (!ScanDecimal(text, position, values[i])) return false;
    }
    return true;
}

void ParseOptionBlock(std::wstring_view block, ParsedCommandLine& parsed) {
    std::vector<std::wstring> tokens = LowerCaseTokens(block);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == L"noquit") {
            parsed.keepRunning = true;
            continue;
        }
        if (tokens[i] == L"w") {
            parsed.followWindows = true;
            continue;
        }
        for (const auto& known : kValueOptions) {
            if (tokens[i] != known.name) continue;
            if (i + 1 == tokens.size()) return;
            const std::wstring& value = tokens[++i];
            CommandLineOption option = {known.kind, {0, 0, 0}, known.durationUnit};
            bool read = known.kind == CommandLineOption::Kind::Delay ? ScanClockValues(value, option.values)
                                                                   : ParseDecimal(value, option.values[0]);
            if (read) parsed.options.push_back(option);
            break;
        }
    }
}

std::wstring_view Trimmed(std::wstring_view text) {
    std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::wstring_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Scheduled tasks quote paths with spaces; the quotes are not part of the path.
std::wstring RecordPathFrom(std::wstring_view text) {
    std::wstring_view path = Trimmed(text);
    if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') {
        path = path.substr(1, path.size() - 2);
    }
    return std::wstring(path);
}

// The partner of a quote opened before the option block: right after the block, or last.
std::wstring_view WithoutClosingQuote(std::wstring_view pathText) {
    if (pathText.starts_with(L'"')) {
        return pathText.substr(1);
    }
    pathText = Trimmed(pathText);
    return pathText.ends_with(L'"') ? pathText.substr(0, pathText.size() - 1) : pathText;
}

void ApplyOption(const CommandLineOption& option, RepeatControls& fields) {
    auto decimal = [](int value) { return FormatText(L"%d", {value}); };
    switch (option.kind) {
    case CommandLineOption::Kind::RepeatTimes:
        fields.timesText = decimal(option.values[0]);
        SelectRepeatMode(fields, RepeatMode::Times);
        break;
    case CommandLineOption::Kind::RepeatFor:
        fields.timeText = decimal(option.values[0]);
        fields.timeUnitIndex = option.durationUnit;
        SelectRepeatMode(fields, RepeatMode::Time);
        break;
    case CommandLineOption::Kind::Delay:
        fields.delayHoursText = decimal(option.values[0]);
        fields.delayMinutesText = decimal(option.values[1]);
        fields.delaySecondsText = decimal(option.values[2]);
        fields.delayChecked = true;
        break;
    case CommandLineOption::Kind::Speed:
        fields.speedPosition = option.values[0];  // not clamped: the run takes the slider as it is
        break;
    }
}

// Tevalo: options, then an unattended run that ends the program unless "noquit" was given.
bool ApplyOptionCommandLine(std::wstring_view commandLine, StartOptions& start, CommandLineHost& host,
                            ProgramFlags& flags) {
    ParsedCommandLine parsed = ParseCommandLine(commandLine);
    flags.KeepRunning = false;
    if (parsed.missingClosingBracket) {
        host.ShowMessage(FormatText(L"Invalid arguments: %s", {commandLine}));
        return false;
    }
    for (const CommandLineOption& option : parsed.options) {
        ApplyOption(option, start.options.fields);
    }
    flags.KeepRunning = parsed.keepRunning;
    flags.CommandLineFollowWindows = parsed.followWindows;
    if (!flags.KeepRunning) {
        host.MakeMainDialogInvisible();
    }
    host.UseProgramDirectoryAsCurrent();
    std::wstring longPath = host.LongPathName(parsed.recordPath);
    start.options.record = longPath.empty() ? parsed.recordPath : longPath;
    start.addRecord = true;
    flags.CommandLineRepeat = true;
    host.PostRepeatCommand();
    return true;
}

// Pellara: the command line is only a record path. The window stays, and the run ends the
// program, so that its exit code tells how the run went.
void ApplyPathCommandLine(std::wstring_view commandLine, StartOptions& start, CommandLineHost& host,
                          ProgramFlags& flags) {
    flags.KeepRunning = false;
    flags.CommandLineRepeat = true;
    host.UseProgramDirectoryAsCurrent();
    start.options.record = RecordPathFrom(commandLine);
    start.addRecord = true;
    host.PostRepeatCommand();
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::wstring_view commandLine) {
    ParsedCommandLine parsed;
    if (commandLine.empty()) {
        return parsed;
    }
    // A command prompt takes "<" and ">" for redirections, so there the block comes quoted, alone
    // or with the path: the opening quote goes, and so does its partner after the block or at the end.
    bool quotedBlock = commandLine.starts_with(L"\"<");
    if (quotedBlock) {
        commandLine.remove_prefix(1);
    }
    std::wstring_view pathText = commandLine;
    if (commandLine.front() == L'<') {
        std::size_t close = commandLine.find(L'>');
        if (close == std::wstring_view::npos) {
            parsed.missingClosingBracket = true;
            return parsed;
        }
        ParseOptionBlock(commandLine.substr(1, close - 1), parsed);
        pathText = commandLine.substr(close + 1);
    }
    if (quotedBlock) {
        pathText = WithoutClosingQuote(pathText);
    }
    parsed.recordPath = RecordPathFrom(pathText);
    return parsed;
}

bool ApplyStartOptions(std::wstring_view commandLine, const ProductProfile& profile, const SettingsStore& settings,
                       StartOptions& start, CommandLineHost& host, ProgramFlags& flags) {
    if (commandLine.empty()) {
        start.options = LoadRepeatOptions(settings, profile);
        return true;
    }
    if (!profile.commandLineOptions) {
        ApplyPathCommandLine(commandLine, start, host, flags);
        return true;
    }
    return ApplyOptionCommandLine(commandLine, start, host, flags);
}

int ProgramExitCode(const ProgramFlags& flags) {
    return !flags.KeepRunning && flags.StoppedByUser ? kProcessExitStoppedByUser : flags.ExitCode;
}
