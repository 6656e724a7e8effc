// tevalo-record: looks into, checks, converts and draws record files of both programs. It reads
// and writes them with the programs' own record-file code.

#include <cstdio>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordReport.h"
#include "app/ProductProfile.h"
#include "engine/FileStore.h"
#include "engine/RecordFile.h"

namespace {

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
    "  check <record>            exit 0 when the programs can read it, else 1 and the reader's message\n"
    "  convert <input> <output>  to the kind named by the output's extension, .teva or .pela\n"
    "  plot <record>             an SVG picture of the mouse path on standard output\n";

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }
void PrintError(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

std::wstring LowerExtension(const std::wstring& path) {
    std::wstring extension = std::filesystem::path(path).extension().wstring();
    for (wchar_t& c : extension) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return extension;
}

// The texts a program would show for a file of its own kind; anything but .pela reads as Tevalo's.
const RecordFormat& FormatForPath(const std::wstring& path) {
    return LowerExtension(path) == L".pela" ? kPellaraProfile.recordFormat : kTevaloProfile.recordFormat;
}

// Null when the extension names neither kind.
const RecordFormat* FormatForOutput(const std::wstring& path) {
    std::wstring extension = LowerExtension(path);
    for (const RecordFormat* format : {&kTevaloProfile.recordFormat, &kPellaraProfile.recordFormat}) {
        if (extension == std::wstring(L".") + format->extension) {
            return format;
        }
    }
    return nullptr;
}

struct Record {
    std::wstring description;
    EventList events;
};

// On failure prints the reader's message, as the programs would show it.
bool LoadRecord(const std::wstring& path, Record& record) {
    std::wstring errorText;
    if (!ReadRecordFile(path, FormatForPath(path), record.description, record.events, errorText)) {
        PrintError(ToUtf8(errorText) + "\n");
        return false;
    }
    return true;
}

// The magic and the version field: the reader checks the version and ignores the magic, and
// hands back neither. Called only after the reader has accepted the file.
std::string KindAndVersion(const std::wstring& path, std::uint32_t& version) {
    FileBytes file;
    if (!LoadWholeFile(path, file) || file.size < 8) {
        version = 0;
        return "unknown";
    }
    std::memcpy(&version, file.data.get() + 4, sizeof version);
    std::string magic(reinterpret_cast<const char*>(file.data.get()), 4);
    for (char& c : magic) {
        c = c >= 0x20 && c < 0x7F ? c : '?';
    }
    for (const ProductProfile* profile : {&kTevaloProfile, &kPellaraProfile}) {
        if (std::memcmp(file.data.get(), profile->recordFormat.magic, 4) == 0) {
            return ToUtf8(profile->productName) + " record (" + magic + ")";
        }
    }
    return "unknown kind (" + magic + ")";
}

// The writer's failure message goes to the error output instead of a message box.
class ErrorOutput final : public MessageSink {
public:
    MessageAnswer Show(const std::wstring& text, MessageButtons, MessageIcon) override {
        PrintError(ToUtf8(text) + "\n");
        return MessageAnswer::Ok;
    }
};

struct Command {
    const char* name;
    const char* help;
    bool takesJson;  // accepts --json
    std::size_t pathCount;
    int (*run)(const Arguments& paths, bool json);
};

int RunInfo(const Arguments& paths, bool) {
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    std::uint32_t version = 0;
    std::string kind = KindAndVersion(paths[0], version);
    Print(InfoText(kind, version, record.description, record.events));
    return kSuccess;
}

int RunDump(const Arguments& paths, bool json) {
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    Print(json ? DumpJson(record.description, record.events) : DumpText(record.events));
    return kSuccess;
}

int RunCheck(const Arguments& paths, bool) {
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    Print(ToUtf8(paths[0]) + ": valid, " + std::to_string(record.events.size()) + " events\n");
    return kSuccess;
}

int RunConvert(const Arguments& paths, bool) {
    const RecordFormat* target = FormatForOutput(paths[1]);
    if (target == nullptr) {
        PrintError("tevalo-record convert: the output must end in .teva or .pela\n");
        return kBadUsage;
    }
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    bool mouseOnly = target == &kPellaraProfile.recordFormat;
    ErrorOutput errors;
    const EventList& events = mouseOnly ? WithoutKeyEvents(record.events) : record.events;
    return WriteRecordFile(paths[1], record.description, events, *target, errors) ? kSuccess : kBadRecord;
}

int RunPlot(const Arguments& paths, bool) {
    Record record;
    if (!LoadRecord(paths[0], record)) {
        return kBadRecord;
    }
    Print(PlotSvg(record.events));
    return kSuccess;
}

const Command kCommands[] = {
    {"info",
     "usage: tevalo-record info <record>\n"
     "Prints the record's kind (from its magic), version, description, number of events, duration\n"
     "(the sum of the delays), the bounding box of its mouse positions and the number of events of\n"
     "each type.\n",
     false, 1, RunInfo},
    {"dump",
     "usage: tevalo-record dump [--json] <record>\n"
     "Prints one event a line: index, type, position (x and y, or vk for a key event), wheel distance\n"
     "for a wheel turn, and the delay after the event in milliseconds. With --json prints the\n"
     "description and every event with all its fields as one JSON object.\n",
     true, 1, RunDump},
    {"check",
     "usage: tevalo-record check <record>\n"
     "Reads the record as the programs do. Exits 0 when it is valid; otherwise prints the reader's\n"
     "message and exits 1.\n",
     false, 1, RunCheck},
    {"convert",
     "usage: tevalo-record convert <input> <output.teva|output.pela>\n"
     "Writes the record as the kind the output's extension names, with the same description. To\n"
     ".pela, key events are dropped and their delays added to the event before them, so every mouse\n"
     "event keeps its time. An existing output file is replaced.\n",
     false, 2, RunConvert},
    {"plot",
     "usage: tevalo-record plot <record> > picture.svg\n"
     "Prints an SVG picture of the mouse path, scaled to the bounding box of the positions: button\n"
     "presses are circles (left red, middle green, right blue), wheel turns triangles pointing up\n"
     "for a turn away from the user and down for one towards the user.\n",
     false, 1, RunPlot},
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

int RunCommand(const Command& command, const Arguments& arguments) {
    Arguments paths;
    bool json = false;
    for (const std::wstring& argument : arguments) {
        if (IsHelp(argument)) {
            Print(command.help);
            return kSuccess;
        }
        if (command.takesJson && argument == L"--json") {
            json = true;
        } else if (argument.size() > 1 && argument[0] == L'-') {
            PrintError("tevalo-record " + std::string(command.name) + ": unknown option '" + ToUtf8(argument) +
                       "'\n" + command.help);
            return kBadUsage;
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.size() != command.pathCount) {
        PrintError("tevalo-record " + std::string(command.name) + ": expected " + std::to_string(command.pathCount) +
                   (command.pathCount == 1 ? " file" : " files") + "\n" + command.help);
        return kBadUsage;
    }
    return command.run(paths, json);
}

int RunTool(const Arguments& arguments) {
    if (arguments.empty()) {
        PrintError(kToolUsage);
        return kBadUsage;
    }
    if (IsHelp(arguments[0]) || arguments[0] == L"help") {
        Print(kToolUsage);
        return kSuccess;
    }
    const Command* command = FindCommand(arguments[0]);
    if (command == nullptr) {
        PrintError("tevalo-record: unknown command '" + ToUtf8(arguments[0]) + "'\n" + kToolUsage);
        return kBadUsage;
    }
    return RunCommand(*command, Arguments(arguments.begin() + 1, arguments.end()));
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return RunTool(Arguments(argv + 1, argv + argc)); }
#else
// Arguments are taken as the file system takes names, so a path given is the path opened.
int main(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(std::filesystem::path(argv[i]).wstring());
    }
    return RunTool(arguments);
}
#endif
