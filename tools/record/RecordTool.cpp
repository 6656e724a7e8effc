// tevalo-record: looks into, checks, converts, edits and draws record files of both programs. It reads
// and writes them with the programs' own record-file code.

#include <cstdio>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "EditSteps.h"
#include "PathPlot.h"
#include "RecordReport.h"
#include "app/ProductProfile.h"
#include "engine/EditOperations.h"
#include "engine/FileStore.h"
#include "engine/RecordFile.h"

namespace {

// 1 means the record could not be read, written or produced; 2 means the command line was wrong.
enum ExitCode { kSuccess = 0, kBadRecord = 1, kBadUsage = 2 };

using Arguments = std::vector<std::wstring>;

constexpr char kToolUsage[] =
    "usage: tevalo-record <command> [--help] [arguments]\n"
    "\n"
    "Looks into the record files of Tevalo (.teva) and Pellara (.pela).\n"
    "\n"
    "commands:\n"
    "  info <record>             kind, version, description, events, duration, bounds, counts by type\n"
    "  dump [--json] <record>    one event a line, or JSON\n"
    "  check <record>            exit 0 when the programs can read it, else 1 and why\n"
    "  convert <input> <output>  to the kind named by the output's extension, .teva or .pela\n"
    "  edit <input> <output> ... deletes events, re-times, simplifies the path and trims the stop\n"
    "                            hotkey's keys, in the order given\n"
    "  plot <record>             an SVG picture of the mouse path on standard output\n";

// fwrite writes the bytes exactly as given, so a '%' in a file name or description is never read
// as a format directive.
void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }
void PrintError(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

// Lowercased so that "IN.TEVA" matches ".teva".
std::wstring LowerExtension(const std::wstring& path) {
    std::wstring extension = std::filesystem::path(path).extension().wstring();
    for (wchar_t& c : extension) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return extension;
}

// The tool's own texts: it names the file, and gives none of the programs' advice.
constexpr wchar_t kCannotWriteText[] = L"tevalo-record: cannot write '%s'; nothing was changed there";

// Convert and edit: the output's kind comes from its extension, checked before anything is read.
// Null, when the extension names neither kind, once the user has been told.
const RecordFormat* FormatForOutput(const std::string& command, const std::wstring& path) {
    std::wstring extension = LowerExtension(path);
    // Returns the address of the profile's own format, and WriteResult relies on that address to
    // recognise the mouse-only kind.
    for (const RecordFormat* format : {&kTevaloProfile.recordFormat, &kPellaraProfile.recordFormat}) {
        if (extension == std::wstring(L".") + format->extension) {
            return format;
        }
    }
    PrintError("tevalo-record " + command + ": the output must end in .teva or .pela\n");
    return nullptr;
}

// magic and version stay zeroed unless the decoder got past the header. pressWindows tells whether
// the press-window chunk was absent, sound or damaged.
struct Record {
    std::wstring description;
    EventList events;
    PressWindows presses;
    PressWindowsChunk pressWindows = PressWindowsChunk::Absent;
    char magic[4] = {};
    std::uint32_t version = 0;
};

std::string Quoted(const std::wstring& path) {
    std::string quoted = "'";
    quoted += ToUtf8(path);
    return quoted += "'";
}

// Why the file could not be loaded at all.
std::string UnreadableText(const std::wstring& path) {
    // The overload that takes an error_code does not throw. A failed status reads as "not
    // existing" and so gives the "no such file" message.
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    std::string what = "cannot read " + Quoted(path);
    if (!std::filesystem::exists(status)) {
        return what + ": there is no such file";
    }
    if (std::filesystem::is_directory(status)) {
        return what + ": it is a folder";
    }
    // Only a size read without error that equals zero is reported as empty. Otherwise the plain
    // message stands.
    return std::filesystem::file_size(path, error) == 0 && !error ? what + ": it is empty" : what;
}

// The reader's checks with the tool's own messages, on the error output.
bool LoadRecord(const std::wstring& path, Record& record) {
    FileBytes file;
    if (!LoadWholeFile(path, file)) {
        PrintError("tevalo-record: " + UnreadableText(path) + "\n");
        return false;
    }
    RecordDecodeResult result = DecodeRecordFile(file.data.get(), file.size, record.description, record.events,
                                                 record.presses, &record.pressWindows);
    // Any result other than InvalidFormat means at least the 4-byte magic and the 4-byte version
    // were present, so both can be copied raw from the start of the file.
    if (result != RecordDecodeResult::InvalidFormat) {  // the header is whole
        std::memcpy(record.magic, file.data.get(), sizeof record.magic);
        std::memcpy(&record.version, file.data.get() + 4, sizeof record.version);
    }
    switch (result) {
    case RecordDecodeResult::Ok:
        return true;
    case RecordDecodeResult::VersionTooNew:
        PrintError("tevalo-record: " + Quoted(path) + " is a record of version " + std::to_string(record.version) +
                   "; the programs and this tool read versions up to " + std::to_string(kRecordFileVersion) + "\n");
        return false;
    // Breaks to the shared message below, which also covers any result not listed in this switch.
    case RecordDecodeResult::InvalidFormat:
        break;
    }
    PrintError("tevalo-record: " + Quoted(path) +
               " is not a record the programs can read: its chunks are missing or damaged\n");
    return false;
}

// The record's magic, as a program names it.
std::string KindOf(const Record& record) {
    // A printable copy for the message: bytes outside 0x20..0x7E become '?'. The comparison below
    // uses the raw bytes.
    std::string magic(record.magic, sizeof record.magic);
    for (char& c : magic) {
        c = c >= 0x20 && c < 0x7F ? c : '?';
    }
    for (const ProductProfile* profile : {&kTevaloProfile, &kPellaraProfile}) {
        if (std::memcmp(record.magic, profile->recordFormat.magic, sizeof record.magic) == 0) {
            return ToUtf8(profile->productName) + " record (" + magic + ")";
        }
    }
    return "unknown kind (" + magic + ")";
}

// The writer's failure message goes to the error output instead of a message box.
class ErrorOutput final : public MessageSink {
public:
    // Answers Ok whatever buttons were asked for, since no one is present to choose.
    MessageAnswer Show(const std::wstring& text, MessageButtons, MessageIcon) override {
        PrintError(ToUtf8(text) + "\n");
        return MessageAnswer::Ok;
    }
};

// Writes the events as the kind the output names, and leaves them as written: a mouse-only record
// loses the key events and keeps their time. A result without events is not written.
int WriteResult(const std::wstring& input, const std::wstring& output, const RecordFormat& programFormat,
                const std::wstring& description, EventList& events, const Record& record, bool edited) {
    // Compared by address, so the mouse-only kind is recognised only when the caller passes the
    // profile's own format object, as FormatForOutput does.
    bool mouseOnly = &programFormat == &kPellaraProfile.recordFormat;
    if (mouseOnly) {
        // Key events are removed and their delays go to neighbouring events, so the pass keeps its
        // length. This is done before the empty check, so a keys-only record is refused for .pela.
        DropEventsKeepingTime(events, NonMouseEvents(events)).ApplyTo(events);
    }
    if (events.empty()) {
        const char* kind = mouseOnly ? "mouse events" : "events";
        PrintError("tevalo-record: " +
                   (edited ? std::string("the edits leave no ") + kind + " of " + Quoted(input)
                           : Quoted(input) + " has no " + kind) +
                   ": " + Quoted(output) + " was not written\n");
        return kBadRecord;
    }
    // Copied so the tool's own failure text replaces the program's without touching the shared
    // profile.
    RecordFormat format = programFormat;
    format.createFailedText = kCannotWriteText;
    ErrorOutput errors;
    // Maps each press from the original events onto the edited ones. If some presses are lost,
    // writing goes on and a notice goes to standard output, not to the error output.
    PressWindows presses = PressWindowsAfterEdit(record.presses, record.events, events);
    if (presses.size() < record.presses.size()) {
        Print("tevalo-record: the edits leave out button presses of " + Quoted(input) + ": " + Quoted(output) +
              " does not follow windows\n");
    }
    return WriteRecordFile(output, description, events, presses, format, errors) ? kSuccess : kBadRecord;
}

struct Options {
    bool json = false;
    std::vector<EditStep> edits;
};

// RunCommand uses takesJson, takesEdits and pathCount to parse the arguments, then calls run with
// exactly pathCount paths.
struct Command {
    const char* name;
    const char* help;
    bool takesJson;   // accepts --json
    bool takesEdits;  // accepts the edit options
    std::size_t pathCount;
    int (*run)(const Arguments& paths, const Options& options);
};

int RunInfo(const Arguments& paths, const Options&) {
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    Print(InfoText(KindOf(record), record.version, record.description, record.events));
    Print(WindowsText(record.presses));
    return kSuccess;
}

int RunDump(const Arguments& paths, const Options& options) {
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    Print(options.json ? DumpJson(record.description, record.events, record.presses) : DumpText(record.events));
    return kSuccess;
}

// Loading can succeed with a damaged press-window chunk. check still fails then, because the
// programs would play the record without following windows.
int RunCheck(const Arguments& paths, const Options&) {
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    if (record.pressWindows == PressWindowsChunk::Damaged) {
        PrintError("tevalo-record: " + Quoted(paths[0]) +
                   " has damaged press windows: the programs play it without following windows\n");
        return kBadRecord;
    }
    std::string windows = record.pressWindows == PressWindowsChunk::Sound
                              ? ", the windows of " + std::to_string(record.presses.size()) + " presses"
                              : "";
    Print(ToUtf8(paths[0]) + ": valid, " + std::to_string(record.events.size()) + " events" + windows + "\n");
    return kSuccess;
}

std::string Summary(const std::wstring& path, const EventList& events) {
    return ToUtf8(path) + ": " + std::to_string(events.size()) + " events, " + std::to_string(DurationOf(events)) +
           " ms";
}

// A convert is an edit without edits that prints nothing when it succeeds.
int EditAndWrite(const std::string& command, const Arguments& paths, const std::vector<EditStep>& edits,
                 bool printSummary) {
    // The extension is checked before the input is read, so a wrong output name costs no load and
    // gives exit 2, not 1.
    const RecordFormat* format = FormatForOutput(command, paths[1]);
    if (format == nullptr) {
        return kBadUsage;
    }
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    // Edited on a copy. record.events stays as loaded for mapping the presses and for the input
    // summary.
    EventList events = record.events;
    for (const EditStep& step : edits) {
        EventEdit edit;
        std::string error;
        // Each step sees the events as the steps before it left them, which is why --delete
        // numbers shift after earlier edits. A step that fails stops everything and nothing is
        // written.
        if (!step.option->edit(events, step.value, edit, error)) {
            PrintError("tevalo-record " + command + ": " + step.option->name + " " + step.text + ": " + error + "\n");
            return kBadUsage;
        }
        edit.ApplyTo(events);
    }
    // edited selects the wording of the "no events" message: whether the edits emptied the record
    // or the input had none.
    int result = WriteResult(paths[0], paths[1], *format, record.description, events, record, !edits.empty());
    if (result == kSuccess && printSummary) {
        // The output summary comes first and the input's follows in parentheses, for example
        // "out.teva: 40 events, 1200 ms (in.teva: 55 events, 3000 ms)".
        Print(Summary(paths[1], events) + " (" + Summary(paths[0], record.events) + ")\n");
    }
    return result;
}

int RunConvert(const Arguments& paths, const Options&) { return EditAndWrite("convert", paths, {}, false); }

int RunEdit(const Arguments& paths, const Options& options) {
    return EditAndWrite("edit", paths, options.edits, true);
}

int RunPlot(const Arguments& paths, const Options&) {
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    Print(PlotSvg(record.description, record.events));
    return kSuccess;
}

// Each entry's help text is printed on --help and after every usage error for that command.
const Command kCommands[] = {
    {"info",
     "usage: tevalo-record info <record>\n"
     "Prints the record's kind (from its magic), version, description, number of events, duration\n"
     "(the sum of the delays), the bounding box of its mouse positions and the number of events of\n"
     "each type.\n",
     false, false, 1, RunInfo},
    {"dump",
     "usage: tevalo-record dump [--json] <record>\n"
     "Prints one event a line: index, type, position (x and y, or vk for a key event), wheel distance\n"
     "for a wheel turn, and the delay after the event in milliseconds. With --json prints the\n"
     "description and every event with all its fields as one JSON object.\n",
     true, false, 1, RunDump},
    {"check",
     "usage: tevalo-record check <record>\n"
     "Reads the record as the programs do. Exits 0 when they can read it; otherwise says why and\n"
     "exits 1.\n",
     false, false, 1, RunCheck},
    {"convert",
     "usage: tevalo-record convert <input> <output.teva|output.pela>\n"
     "Writes the record as the kind the output's extension names, with the same description. To\n"
     ".pela, key events are dropped and their delays added to the event before them, so every mouse\n"
     "event keeps its time; the delays of key events before the first mouse event go to the last one,\n"
     "the wait before the next pass, so a pass keeps its length. A record with nothing to write is\n"
     "refused (exit 1). An existing output file is replaced.\n",
     false, false, 2, RunConvert},
    {"edit",
     "usage: tevalo-record edit <input> <output.teva|output.pela> [edits]\n"
     "Makes the edits in the order given and writes the result as convert does; prints the number\n"
     "of events and the duration of the output and of the input. A result without events is\n"
     "refused (exit 1). The edits:\n"
     "  --delete EVENTS    removes events numbered as dump numbers the record as the edits before\n"
     "                     left it: 10-20 (both ends included), 7, 30- (to the end), joined by\n"
     "                     commas. A deleted stretch takes the wait before it along; the wait after\n"
     "                     it stays.\n"
     "  --scale FACTOR     multiplies every delay by the factor: 0.5 plays twice as fast.\n"
     "  --max-idle TIME    shortens every delay longer than the time (2s, 500ms) to the time.\n"
     "  --simplify PIXELS  drops the mouse moves that a straight line between the events kept around\n"
     "                     them passes within the distance (2px), never the move just before a\n"
     "                     press, a release, a wheel turn or a key. Their delays go to the event\n"
     "                     before them: the record keeps its length.\n"
     "  --trim-stop-keys[=HOTKEY]\n"
     "                     removes the key presses of the stop hotkey (shift+F2 unless another is\n"
     "                     given, such as ctrl+alt+F10) that the recording caught at its end.\n"
     "Example: tevalo-record edit in.teva out.teva --delete 0-3 --max-idle 2s --simplify 2px\n",
     false, true, 2, RunEdit},
    {"plot",
     "usage: tevalo-record plot <record> > picture.svg\n"
     "Prints an SVG picture of the mouse path on the screen: the screen's frame (its size is not in\n"
     "the record: the smallest usual size that holds the path), the path as a line from its start\n"
     "(a ring) to its end (a square), button presses as dots (left red, middle teal, right purple),\n"
     "wheel turns as triangles pointing up for a turn away from the user and down for one towards\n"
     "the user, and a legend. Hovering a mark names its event. A record without mouse events gives\n"
     "a picture that says so.\n",
     false, false, 1, RunPlot},
};

bool IsHelp(const std::wstring& argument) { return argument == L"--help" || argument == L"-h"; }

const Command* FindCommand(const std::wstring& name) {
    for (const Command& command : kCommands) {
        if (ToUtf8(name) == command.name) {
            return &command;
        }
    }
    return nullptr;
}

void PrintUsageError(const Command& command, const std::string& text) {
    PrintError("tevalo-record " + std::string(command.name) + ": " + text + "\n" + command.help);
}

// An edit option takes its value after "=", or else its default or the next argument.
bool TakeEdit(const Command& command, const std::string& argument, const Arguments& arguments, std::size_t& next,
              Options& options) {
    // The option is found by the part before '='. The caller has already checked IsEditOption, so
    // option is not null here.
    std::size_t equals = argument.find('=');
    const EditOption* option = FindEditOption(argument.substr(0, equals));
    EditStep step{option, "", {}};
    // The value comes from the text after '=' first, then the option's default, and only then the
    // next argument. An option with a default therefore never consumes the argument after it.
    if (equals != std::string::npos) {
        step.text = argument.substr(equals + 1);
    } else if (option->defaultText != nullptr) {
        step.text = option->defaultText;
    } else if (next < arguments.size()) {
        step.text = ToUtf8(arguments[next++]);
    } else {
        PrintUsageError(command, argument + " needs a value: " + option->valueHint);
        return false;
    }
    // The raw text is kept beside the parsed value so that error messages can repeat what the user
    // typed.
    if (!option->parse(step.text, step.value)) {
        PrintUsageError(command, std::string(option->name) + " " + step.text + ": " + option->valueHint);
        return false;
    }
    options.edits.push_back(step);
    return true;
}

bool IsEditOption(const std::string& argument) {
    return FindEditOption(argument.substr(0, argument.find('='))) != nullptr;
}

int RunCommand(const Command& command, const Arguments& arguments) {
    Arguments paths;
    Options options;
    for (std::size_t next = 0; next < arguments.size();) {
        // --help anywhere in the arguments prints the command's help and ends the command, even
        // after other options.
        const std::wstring& argument = arguments[next++];
        std::string text = ToUtf8(argument);
        if (IsHelp(argument)) {
            Print(command.help);
            return kSuccess;
        }
        // --json is only recognised for commands that take it. For any other command it falls
        // through to the unknown-option error.
        if (command.takesJson && argument == L"--json") {
            options.json = true;
        } else if (command.takesEdits && IsEditOption(text)) {
            if (!TakeEdit(command, text, arguments, next, options)) {
                return kBadUsage;
            }
        } else if (argument.size() > 1 && argument[0] == L'-') {
            PrintUsageError(command, "unknown option '" + text + "'");
            return kBadUsage;
        } else {
            paths.push_back(argument);
        }
    }
    // Too few or too many paths is a usage error, so every run function may index paths up to
    // pathCount without checking.
    if (paths.size() != command.pathCount) {
        PrintUsageError(command, "expected " + std::to_string(command.pathCount) +
                                     (command.pathCount == 1 ? " file" : " files"));
        return kBadUsage;
    }
    return command.run(paths, options);
}

int RunTool(const Arguments& arguments) {
    if (arguments.empty()) {
        PrintError(kToolUsage);
        return kBadUsage;
    }
    // "help" as the command word also prints the tool's usage, on standard output with exit 0.
    // With no arguments at all, the usage goes to the error output with exit 2.
    if (IsHelp(arguments[0]) || arguments[0] == L"help") {
        Print(kToolUsage);
        return kSuccess;
    }
    const Command* command = FindCommand(arguments[0]);
    if (command == nullptr) {
        PrintError("tevalo-record: unknown command '" + ToUtf8(arguments[0]) + "'\n" + kToolUsage);
        return kBadUsage;
    }
    // The command name is dropped, so RunCommand sees only that command's options and paths.
    return RunCommand(*command, Arguments(arguments.begin() + 1, arguments.end()));
}

}  // namespace

#ifdef _WIN32
// argv[0] is the program itself and is skipped.
int wmain(int argc, wchar_t** argv) { return RunTool(Arguments(argv + 1, argv + argc)); }
#else
// Arguments are taken as the file system takes names, so a path given is the path opened.
int main(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        // Converted through std::filesystem::path, which decodes the bytes the same way the file
        // system does when opening them.
        arguments.push_back(std::filesystem::path(argv[i]).wstring());
    }
    return RunTool(arguments);
}
#endif
