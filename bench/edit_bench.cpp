// Prints how long the editor takes to open a long recording and show its first rows, to simplify
// its mouse path and to save it, and how much memory it holds afterwards (its events, its undo
// history and the times of its rows), next to the targets. A program to run by hand, not a test:
// the figures depend on the machine and its disk.

#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "app/ProductProfile.h"
#include "engine/EditHistory.h"
#include "engine/EditOperations.h"
#include "ui/EventEditorModel.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRecordEvents = 1'000'000;
constexpr double kSimplifyTolerance = 2.0;
constexpr int kRuns = 9;  // odd, so the median is one of the runs
constexpr double kSimplifyMillisecondsTarget = 100.0;
constexpr double kOpenMillisecondsTarget = 200.0;
constexpr double kFileRatioTarget = 3.0;  // the record file's own: a write within 3x a plain copy
constexpr double kMemoryRatioTarget = 3.0;
constexpr std::size_t kRowsOnScreen = 60;  // a tall editor window on a large screen

template <typename Work>
double MillisecondsOf(Work work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

InputEvent At(std::uint16_t type, double x, double y, std::uint32_t delay) {
    return {type, static_cast<std::int16_t>(std::lround(x)), static_cast<std::int16_t>(std::lround(y)),
            static_cast<std::int16_t>(type == EV_WHEEL ? -120 : 0), delay};
}

// A day at the desk: the hand sweeps along curves to a target, a move every 8 ms with a pixel of
// tremor, then clicks, turns the wheel or types a few keys after a pause.
EventList DeskRecording(std::size_t count) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> screenX(0, 1919), screenY(0, 1079), tremor(-1, 1);
    EventList events;
    events.reserve(count);
    double x = 960, y = 540;
    while (events.size() < count) {
        double toX = screenX(random), toY = screenY(random);
        double bendX = (x + toX) / 2 + tremor(random) * 200, bendY = (y + toY) / 2 + tremor(random) * 200;
        int steps = 30 + static_cast<int>(random() % 270);
        for (int step = 1; step <= steps && events.size() < count; ++step) {
            double t = static_cast<double>(step) / steps;
            double px = (1 - t) * (1 - t) * x + 2 * (1 - t) * t * bendX + t * t * toX;
            double py = (1 - t) * (1 - t) * y + 2 * (1 - t) * t * bendY + t * t * toY;
            events.push_back(At(EV_MOUSE_MOVE, px + tremor(random), py + tremor(random), 8));
        }
        x = toX;
        y = toY;
        auto pause = static_cast<std::uint32_t>(200 + random() % 1800);
        switch (random() % 4) {
        case 0:
            events.push_back(At(EV_WHEEL, x, y, pause));
            break;
        case 1:
            events.push_back(At(EV_KEY_DOWN, 0x41 + random() % 26, 0, 90));
            events.push_back(At(EV_KEY_UP, events.back().x, 0, pause));
            break;
        default:
            events.push_back(At(EV_LBUTTON_DOWN, x, y, 100));
            events.push_back(At(EV_LBUTTON_UP, x, y, pause));
        }
    }
    events.resize(count);
    events.back().delay = 0;
    return events;
}

// What the program has taken from the heap, large blocks included.
std::size_t HeapInUse() {
    struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

void PrintFigure(const char* label, double value, const char* unit) {
    std::printf("  %-58s %9.2f %s\n", label, value, unit);
}

void PrintAgainstTarget(const char* label, double value, const char* unit, double target) {
    std::printf("  %-58s %9.2f %-3s target: under %.0f %s (%s)\n", label, value, unit, target, unit,
                value < target ? "met" : "missed");
}

class NoKeyNames final : public KeyNameSource {
public:
    std::wstring KeyNameText(unsigned, bool) const override { return L"A"; }
};

class IgnoredMessages final : public MessageSink {
public:
    MessageAnswer Show(const std::wstring&, MessageButtons, MessageIcon) override { return MessageAnswer::Ok; }
};

fs::path MakeTemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "edit-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// What the editor does from the menu command to the first rows on screen: read the file, take its
// events and count their times, and give the list the texts of the rows it shows.
EventEditorModel OpenInEditor(const fs::path& path) {
    std::wstring description, error;
    EventList events;
    ExtraChunks extras;
    if (!ReadRecordFile(path.wstring(), kTevaloProfile.recordFormat, description, events, extras, error)) {
        std::printf("cannot read %s\n", path.c_str());
        std::exit(1);
    }
    EventEditorModel model(std::move(description), std::move(events), std::move(extras));
    NoKeyNames keyNames;
    std::size_t characters = 0;
    for (std::size_t row = 0; row < kRowsOnScreen; ++row) {
        for (EventColumn column : kEventColumns) {
            characters += model.CellText(row, column, keyNames).size();
        }
    }
    characters += model.StatusText().size();
    if (characters == 0) {
        std::exit(1);
    }
    return model;
}

// Open, simplify and save as a person would, each step timed on its own.
void BenchEditorSteps(const EventList& record, const fs::path& dir) {
    fs::path path = dir / "record.teva";
    std::vector<std::uint8_t> bytes = EncodeRecordFile(kTevaloProfile.recordFormat, L"bench", record);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    std::printf("\nThe editor over a record file of %zu events (%zu bytes), median of %d runs\n\n", record.size(),
                bytes.size(), kRuns);
    std::vector<double> open, simplify, save, plain;
    IgnoredMessages messages;
    for (int run = 0; run < kRuns; ++run) {
        EventEditorModel model(L"", {}, {});
        open.push_back(MillisecondsOf([&] { model = OpenInEditor(path); }));
        // Saved whole: the record file's write target is for a record of this size.
        save.push_back(MillisecondsOf([&] {
            WriteRecordFile((dir / "saved.teva").wstring(), model.Description(), model.Events(), model.Extras(),
                            kTevaloProfile.recordFormat, messages);
        }));
        std::vector<std::uint8_t> sameBytes = EncodeRecordFile(kTevaloProfile.recordFormat, model.Description(),
                                                               model.Events(), model.Extras());
        plain.push_back(MillisecondsOf([&] {
            std::ofstream(dir / "plain.bin", std::ios::binary)
                .write(reinterpret_cast<const char*>(sameBytes.data()), static_cast<std::streamsize>(sameBytes.size()));
        }));
        simplify.push_back(MillisecondsOf([&] {
            model.Apply(SimplifyPath(model.Events(), EventSelection::All(model.Events().size()), kSimplifyTolerance));
        }));
    }
    PrintAgainstTarget("open: read, count the times, texts of the first screen", Median(open), "ms",
                       kOpenMillisecondsTarget);
    PrintFigure("save: WriteRecordFile of all its events", Median(save), "ms");
    PrintFigure("plain copy of the same bytes (no fsync)", Median(plain), "ms");
    PrintAgainstTarget("save / plain copy", Median(save) / Median(plain), "x", kFileRatioTarget);
    PrintAgainstTarget("simplify in the editor (with its rows' times)", Median(simplify), "ms",
                       kSimplifyMillisecondsTarget);
}

}  // namespace

int main() {
    // Large blocks come fresh from the system and go back when freed, as on the Windows heap, so
    // that the heap figure counts what the editor holds and not what glibc keeps around.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const EventList record = DeskRecording(kRecordEvents);
    const double eventBytes = static_cast<double>(record.size() * sizeof(InputEvent));
    const EventSelection all = EventSelection::All(record.size());
    std::printf("Simplifying the mouse path of %zu events within %.0f px, median of %d runs\n\n", record.size(),
                kSimplifyTolerance, kRuns);

    std::vector<double> plan, apply, undo, redo;
    std::size_t kept = 0;
    for (int run = 0; run < kRuns; ++run) {
        EditHistory history{EventList(record)};
        EventEdit edit;
        plan.push_back(MillisecondsOf([&] { edit = SimplifyPath(history.Events(), all, kSimplifyTolerance); }));
        apply.push_back(MillisecondsOf([&] { history.Apply(std::move(edit)); }));
        kept = history.Events().size();
        undo.push_back(MillisecondsOf([&] { history.Undo(); }));
        redo.push_back(MillisecondsOf([&] { history.Redo(); }));
    }
    std::vector<double> total(kRuns);
    std::transform(plan.begin(), plan.end(), apply.begin(), total.begin(), std::plus<>());
    std::printf("  %-58s %9zu\n", "events kept", kept);
    PrintFigure("SimplifyPath: choosing the moves to drop", Median(plan), "ms");
    PrintFigure("EditHistory::Apply: dropping them from the list", Median(apply), "ms");
    PrintAgainstTarget("simplify, both together", Median(total), "ms", kSimplifyMillisecondsTarget);
    PrintFigure("for reference: undo", Median(undo), "ms");
    PrintFigure("for reference: redo", Median(redo), "ms");

    fs::path dir = MakeTemporaryDirectory();
    BenchEditorSteps(record, dir);
    fs::remove_all(dir);

    std::printf("\nMemory of an editor holding the record after one simplify (events: %.1f MB)\n\n",
                eventBytes / 1e6);
    std::size_t heapBefore = HeapInUse();
    EventEditorModel editor(L"", EventList(record), {});
    editor.Apply(SimplifyPath(editor.Events(), all, kSimplifyTolerance));
    double heap = static_cast<double>(HeapInUse() - heapBefore);
    PrintFigure("events, history and row times, as the editor counts them", editor.MemoryBytes() / 1e6, "MB");
    PrintFigure("heap taken since the record was loaded", heap / 1e6, "MB");
    PrintAgainstTarget("heap / the record's event bytes", heap / eventBytes, "x", kMemoryRatioTarget);
    return 0;
}
