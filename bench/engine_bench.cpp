// Prints how fast records are written and read and events are appended, next to the targets.
// A program to run by hand, not a test: the figures depend on the machine and its disk.

#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ProductProfile.h"
#include "engine/Capture.h"
#include "engine/RecordFile.h"
#include "tests/core/EngineFakes.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRecordEvents = 1'000'000;
constexpr std::uint32_t kAppendedEvents = 10'000'000;
constexpr int kRuns = 9;  // odd, so the median is one of the runs
constexpr double kFileRatioTarget = 3.0;
constexpr double kAppendNanosecondsTarget = 5.0;
constexpr double kCaptureNanosecondsTarget = 50.0;

[[noreturn]] void Fail(const char* what) {
    std::perror(what);
    std::exit(1);
}

// Keeps the compiler from dropping stores that nothing reads afterwards.
void KeepAlive(const void* data) { asm volatile("" : : "r"(data) : "memory"); }

template <typename Work>
double SecondsOf(Work work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each run prepares itself untimed and returns the seconds of its timed part.
template <typename Run>
double MedianSeconds(Run run) {
    std::vector<double> seconds;
    for (int i = 0; i < kRuns; ++i) {
        seconds.push_back(run());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[kRuns / 2];
}

class IgnoredMessages final : public MessageSink {
public:
    MessageAnswer Show(const std::wstring&, MessageButtons, MessageIcon) override { return MessageAnswer::Ok; }
};

EventList SampleEvents(std::size_t count) {
    EventList events;
    events.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        events.push_back(InputEvent{static_cast<std::uint16_t>(i % (kLastEventType + 1)),
                                    static_cast<std::int16_t>(i % 1920), static_cast<std::int16_t>(i % 1080), 0,
                                    static_cast<std::uint32_t>(i % 50)});
    }
    return events;
}

// Every timed file run starts from a missing file and a disk without earlier runs' dirty pages.
void PrepareFileRun(const fs::path& path) {
    fs::remove(path);
    ::sync();
}

double TimeRecordWrite(const fs::path& path, const EventList& events) {
    PrepareFileRun(path);
    std::wstring widePath = path.wstring();
    IgnoredMessages messages;
    return SecondsOf([&] {
        if (WriteRecordFile(widePath, L"bench", events, kTevaloProfile.recordFormat, messages) != 1) {
            Fail("WriteRecordFile");
        }
    });
}

double TimePlainWrite(const fs::path& path, const std::vector<std::uint8_t>& bytes, bool flushToDisk) {
    PrepareFileRun(path);
    return SecondsOf([&] {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            Fail("open");
        }
        for (std::size_t done = 0; done < bytes.size();) {
            ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (written <= 0) {
                Fail("write");
            }
            done += static_cast<std::size_t>(written);
        }
        if ((flushToDisk && ::fsync(fd) != 0) || ::close(fd) != 0) {
            Fail("fsync or close");
        }
    });
}

double TimeEncode(const EventList& events) {
    return SecondsOf([&] {
        std::vector<std::uint8_t> file = EncodeRecordFile(kTevaloProfile.recordFormat, L"bench", events);
        KeepAlive(file.data());
    });
}

// Reads come from the page cache for both the record and the plain copy: the file was just written.
double TimeRecordRead(const fs::path& path) {
    std::wstring widePath = path.wstring(), description, error;
    EventList events;  // a list of its own, as a repeat run has; freed untimed
    return SecondsOf([&] {
        if (!ReadRecordFile(widePath, kTevaloProfile.recordFormat, description, events, error)) {
            Fail("ReadRecordFile");
        }
        KeepAlive(events.data());
    });
}

double TimePlainRead(const fs::path& path, std::size_t size) {
    return SecondsOf([&] {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Fail("open");
        }
        auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        for (std::size_t done = 0; done < size;) {
            ssize_t read = ::read(fd, buffer.get() + done, size - done);
            if (read <= 0) {
                Fail("read");
            }
            done += static_cast<std::size_t>(read);
        }
        ::close(fd);
        KeepAlive(buffer.get());
    });
}

void AppendEvents(EventList& list) {
    for (std::uint32_t i = 0; i < kAppendedEvents; ++i) {
        list.push_back(InputEvent{EV_MOUSE_MOVE, static_cast<std::int16_t>(i), static_cast<std::int16_t>(i >> 16),
                                  0, i});
    }
    KeepAlive(list.data());
}

// A new list, as the program's first recording has: the figure includes every step of its growth
// and the first touch of all its memory.
double TimeAppendToNewList() {
    EventList list;
    return SecondsOf([&] { AppendEvents(list); });
}

// A list cleared first, as every later recording's: clearing keeps its capacity.
double TimeAppendToClearedList() {
    EventList list;
    AppendEvents(list);
    list.clear();
    return SecondsOf([&] { AppendEvents(list); });
}

void PrintMilliseconds(const char* label, double seconds) {
    std::printf("  %-58s %9.2f ms\n", label, seconds * 1e3);
}

void PrintRatio(const char* label, double ratio, double target) {
    std::printf("  %-58s %9.2fx   target: under %.0fx (%s)\n", label, ratio, target,
                ratio < target ? "met" : "missed");
}

fs::path MakeTemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "engine-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        Fail("mkdtemp");
    }
    return pattern;
}

void BenchRecordFile(const fs::path& dir) {
    EventList events = SampleEvents(kRecordEvents);
    std::vector<std::uint8_t> sameBytes = EncodeRecordFile(kTevaloProfile.recordFormat, L"bench", events);
    fs::path record = dir / "record.teva";
    fs::path plain = dir / "plain.bin";
    std::printf("Record file of %zu events (%zu bytes) in %s, median of %d runs\n\n", events.size(),
                sameBytes.size(), dir.c_str(), kRuns);

    double recordWrite = MedianSeconds([&] { return TimeRecordWrite(record, events); });
    double plainWrite = MedianSeconds([&] { return TimePlainWrite(plain, sameBytes, false); });
    double plainDurableWrite = MedianSeconds([&] { return TimePlainWrite(plain, sameBytes, true); });
    double encode = MedianSeconds([&] { return TimeEncode(events); });
    std::printf("Write\n");
    PrintMilliseconds("WriteRecordFile (temporary file, fsync, rename)", recordWrite);
    PrintMilliseconds("plain copy: open, write, close (no fsync)", plainWrite);
    PrintRatio("WriteRecordFile / plain copy", recordWrite / plainWrite, kFileRatioTarget);
    PrintMilliseconds("for reference: plain copy with fsync before close", plainDurableWrite);
    PrintMilliseconds("for reference: EncodeRecordFile alone, in memory", encode);
    std::printf("  %-58s %9.2fx\n\n", "for reference: WriteRecordFile / plain copy with fsync",
                recordWrite / plainDurableWrite);

    double recordRead = MedianSeconds([&] { return TimeRecordRead(record); });
    double plainRead = MedianSeconds([&] { return TimePlainRead(record, sameBytes.size()); });
    std::printf("Read (file in the page cache)\n");
    PrintMilliseconds("ReadRecordFile (load whole file, decode into a new list)", recordRead);
    PrintMilliseconds("plain copy: open, allocate, read whole file, close, free", plainRead);
    PrintRatio("ReadRecordFile / plain copy", recordRead / plainRead, kFileRatioTarget);
}

void PrintNanosecondsPerEvent(const char* label, double seconds) {
    double nanoseconds = seconds / kAppendedEvents * 1e9;
    std::printf("  %-58s %9.2f ns   target: under %.0f ns (%s)\n", label, nanoseconds, kAppendNanosecondsTarget,
                nanoseconds < kAppendNanosecondsTarget ? "met" : "missed");
}

// What a hook call costs: the table look-up, the clock read (the fake's, so that only the
// program's own work is timed), the lock and the append, with the capture's blocks as it needs them.
// With pressEvery, every so many events is a button press, which the capture also notes for
// the look-up of its window after the hook.
double TimeCaptureMouseMoves(bool locked, std::uint32_t pressEvery = 0) {
    FakePlatform platform;
    Capture capture(platform, locked);
    auto record = [&] {
        capture.Clear();
        for (std::uint32_t i = 0; i < kAppendedEvents; ++i) {
            platform.now += 7812;
            bool press = pressEvery != 0 && i % pressEvery == pressEvery - 1;
            capture.OnMouseMessage(press ? WM_MOUSEFIRST_MESSAGE + 1 : WM_MOUSEFIRST_MESSAGE,
                                   static_cast<std::int32_t>(i & 0x7FF), 5, 0);
        }
        KeepAlive(&capture);
    };
    record();
    return SecondsOf(record);
}

void PrintCaptureNanoseconds(const char* label, double seconds) {
    double nanoseconds = seconds / kAppendedEvents * 1e9;
    std::printf("  %-58s %9.2f ns   target: under %.0f ns (%s)\n", label, nanoseconds, kCaptureNanosecondsTarget,
                nanoseconds < kCaptureNanosecondsTarget ? "met" : "missed");
}

void BenchCapture() {
    std::printf("\nCapturing %u mouse moves as the hooks do, per event, median of %d runs\n", kAppendedEvents, kRuns);
    PrintCaptureNanoseconds("with the capture lock (Tevalo)", MedianSeconds([] { return TimeCaptureMouseMoves(true); }));
    PrintCaptureNanoseconds("without it (Pellara)", MedianSeconds([] { return TimeCaptureMouseMoves(false); }));
    PrintCaptureNanoseconds("with the lock, a button press every 20 events",
                            MedianSeconds([] { return TimeCaptureMouseMoves(true, 20); }));
}

void BenchAppend() {
    std::printf("\nAppending %u events to an EventList, per event, median of %d runs\n", kAppendedEvents, kRuns);
    PrintNanosecondsPerEvent("new list", MedianSeconds(TimeAppendToNewList));
    PrintNanosecondsPerEvent("list cleared first (capacity kept)", MedianSeconds(TimeAppendToClearedList));
}

}  // namespace

int main() {
    // Large blocks come fresh from the system and go back when freed, as on the Windows heap. By
    // default glibc moves this threshold as blocks are freed, so some runs would reuse memory that is
    // already mapped and others map it anew, and the figures would jump between runs.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    fs::path dir = MakeTemporaryDirectory();
    BenchRecordFile(dir);
    fs::remove_all(dir);
    BenchAppend();
    BenchCapture();
    return 0;
}
