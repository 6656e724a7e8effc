/*
 * Tests the record file codec, which encodes events and a description to bytes, writes them
 * through a message sink, and reads or decodes them back. A hand-laid golden file pins the exact
 * layout. Mutated copies of it, run as parameterised cases, show which damage the reader refuses
 * and which it tolerates. Each test runs in its own temporary folder, so counting the entries
 * there shows whether the writer left a temporary file behind. Further cases cover chunks of later
 * versions, press windows stored after the events, and each program's own magic, extension and
 * message texts.
 */
#include "engine/RecordFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "app/ProductProfile.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the dialog layer: it keeps every text shown and the buttons last asked for, and
// answers Ok to each.
class RecordingMessageSink final : public MessageSink {
public:
    MessageAnswer Show(const std::wstring& text, MessageButtons buttons, MessageIcon) override {
        texts.push_back(text);
        lastButtons = buttons;
        return MessageAnswer::Ok;
    }
    std::vector<std::wstring> texts;
    // Starts as YesNo so a test can tell that the writer asked for an Ok button.
    MessageButtons lastButtons = MessageButtons::YesNo;
};

// Reads two hex digits per byte; a trailing odd digit is ignored.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Reads and writes 32-bit fields in host byte order, so comparing them with the golden bytes needs
// a little-endian host.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t value;
    std::memcpy(&value, &bytes[offset], 4);
    return value;
}

void PutU32At(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    std::memcpy(&bytes[offset], &value, 4);
}

// The second field is x and the last is the delay, as the read cases check; the wheel event
// carries -120 in its fourth field.
const EventList kThreeEvents = {
    {EV_MOUSE_MOVE, 100, 200, 0, 16},
    {EV_LBUTTON_DOWN, -5, 7, 0, 250},
    {EV_WHEEL, 300, -2, -120, 0},
};

// The three events above with the description "abc", laid out by hand from the file format.
const std::string kThreeEventsFileHex =
    "5445564102000000d00000000010000004000000780000000400000054006500"
    "760061006c006f00200049006e00700075007400200043006100700074007500"
    "720065002000460069006c0065002c0020007700720069007400740065006e00"
    "200062007900200074006800650020006500760065006e00740020006c006f00"
    "67006700650072002e000000100000000400000061006200630000002c000000"
    "0300000000006400c8000000100000000100fbff07000000fa00000007002c01"
    "feff88ff000000000800000001000000";

// Offsets in the golden file above.
constexpr std::size_t kDescriptionChunk = 140;
// Each event takes 12 bytes of this chunk, after the chunk's 8-byte header.
constexpr std::size_t kEventsChunk = 156;

// Most tests use Tevalo's format; Pellara's format differs in its magic, extension and message
// texts.
const RecordFormat& TevaloFormat() { return kTevaloProfile.recordFormat; }

class RecordFileTest : public ::testing::Test {
protected:
    // A random suffix keeps runs that happen at the same time from sharing one folder.
    void SetUp() override {
        std::random_device seed;
        dir_ = fs::temp_directory_path() / ("record-file-test-" + std::to_string(seed()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::wstring PathOf(const std::wstring& name) const { return (dir_ / name).wstring(); }

    // Writes raw bytes under a name in the test folder and returns the full path that the reader
    // takes.
    std::wstring Save(const std::vector<std::uint8_t>& bytes, const std::wstring& name = L"r.teva") {
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return PathOf(name);
    }

    static std::vector<std::uint8_t> Load(const std::wstring& path) {
        std::ifstream in(fs::path(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Counts only the entries directly in the test folder, so a leftover temporary file or a
    // surviving folder shows up.
    std::size_t FileCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
    RecordingMessageSink messages_;
};

TEST_F(RecordFileTest, WriterProducesTheDocumentedBytes) {
    std::wstring path = PathOf(L"three.teva");
    // The writer returns 1 on success and 0 on failure, as the failure tests show.
    ASSERT_EQ(WriteRecordFile(path, L"abc", kThreeEvents, TevaloFormat(), messages_), 1);
    EXPECT_EQ(Load(path), FromHex(kThreeEventsFileHex));
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(FileCount(), 1u) << "no temporary file is left beside the record";
}

// 400 events use 166 + 12 * 400 = 4966 bytes. The field at 12 rounds that up to the next multiple
// of 4096, which is 8192, and the field at 16 holds the chunk count, here four.
TEST_F(RecordFileTest, BufferSizeFieldRoundsUpPastOnePage) {
    EventList events(400, InputEvent{EV_MOUSE_MOVE, 1, 2, 0, 8});
    std::vector<std::uint8_t> file = EncodeRecordFile(TevaloFormat(), L"", events);
    ASSERT_EQ(file.size(), 4966u);
    EXPECT_EQ(U32At(file, 8), 4966u);
    EXPECT_EQ(U32At(file, 12), 8192u);
    EXPECT_EQ(U32At(file, 16), 4u);
}

TEST_F(RecordFileTest, BufferSizeOfAnExactPageIsNotRoundedFurther) {
    // 166 + 12 * 322 events + 2 * 33 description units = 4096
    EventList events(322, InputEvent{});
    std::vector<std::uint8_t> file = EncodeRecordFile(TevaloFormat(), std::wstring(33, L'd'), events);
    ASSERT_EQ(file.size(), 4096u);
    EXPECT_EQ(U32At(file, 12), 4096u);
}

// An empty record is 166 bytes for either program; only the leading magic differs.
TEST_F(RecordFileTest, EachProgramWritesItsOwnMagic) {
    EXPECT_EQ(EncodeRecordFile(kTevaloProfile.recordFormat, L"", {})[0], 'T');
    std::vector<std::uint8_t> pellara = EncodeRecordFile(kPellaraProfile.recordFormat, L"", {});
    EXPECT_EQ(std::string(pellara.begin(), pellara.begin() + 4), "PELA");
    EXPECT_EQ(pellara.size(), 166u);
}

TEST_F(RecordFileTest, RoundTripKeepsEventsAndUnicodeDescription) {
    std::wstring description = L"Report \u00e9t\u00e9 \u65e5\u672c";
    // Adds one character that fits in a single wchar_t: U+20AC where wchar_t is 16-bit, and
    // U+1F600 where it is 32-bit, which then needs a surrogate pair in the file's UTF-16.
    description += static_cast<wchar_t>(sizeof(wchar_t) == 2 ? 0x20AC : 0x1F600);
    std::wstring path = PathOf(L"round.teva");
    ASSERT_EQ(WriteRecordFile(path, description, kThreeEvents, TevaloFormat(), messages_), 1);

    std::wstring readDescription, error;
    EventList events;
    ASSERT_TRUE(ReadRecordFile(path, TevaloFormat(), readDescription, events, error)) << error.size();
    EXPECT_EQ(readDescription, description);
    ASSERT_EQ(events.size(), kThreeEvents.size());
    // Compares every field of the three events byte for byte.
    EXPECT_EQ(std::memcmp(events.data(), kThreeEvents.data(), sizeof(InputEvent) * 3), 0);
}

// The golden file above with a chunk of a later version (type 10, eight bytes) before its end:
// used length 224 and five chunks.
const std::string kThreeEventsWithExtraChunkHex =
    "5445564102000000e00000000010000005000000" + kThreeEventsFileHex.substr(40, 2 * 200 - 40) +
    "100000000a00000001020304050607080800000001000000";

// The hex keeps the golden file's first 200 bytes, which is all of it before its 8-byte end chunk,
// under a new 20-byte header. It then adds the 16-byte unknown chunk and the end chunk: 200 + 16 +
// 8 = 224.
TEST_F(RecordFileTest, ChunksOfALaterVersionAreReadAndWrittenBackInPlace) {
    std::vector<std::uint8_t> golden = FromHex(kThreeEventsWithExtraChunkHex);
    ASSERT_EQ(golden.size(), 224u);
    std::wstring description, error;
    EventList events;
    ExtraChunks extras;
    // This overload keeps each unknown chunk whole, header included, in extras.bytes and counts
    // the chunks it keeps.
    ASSERT_TRUE(ReadRecordFile(Save(golden), TevaloFormat(), description, events, extras, error));
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(extras.count, 1u);
    EXPECT_EQ(extras.bytes, FromHex("100000000a0000000102030405060708"));

    std::wstring path = PathOf(L"again.teva");
    // Given the extras, both the writer and the encoder put them back before the end chunk, so the
    // output equals the input byte for byte.
    ASSERT_EQ(WriteRecordFile(path, description, events, extras, TevaloFormat(), messages_), 1);
    EXPECT_EQ(Load(path), golden);
    EXPECT_EQ(EncodeRecordFile(TevaloFormat(), description, events, extras), golden);
}

TEST_F(RecordFileTest, DamagedOrMissingTailAfterTheEventsStillReads) {
    std::vector<std::uint8_t> golden = FromHex(kThreeEventsWithExtraChunkHex);
    // The first 200 bytes stop where the extra chunk starts, so no extra is kept. Dropping the
    // last 8 bytes removes only the end chunk, and the extra still counts. Both decode Ok, because
    // everything after the events chunk is optional.
    std::vector<std::uint8_t> cutInExtra(golden.begin(), golden.begin() + 200);
    std::vector<std::uint8_t> noEnd(golden.begin(), golden.end() - 8);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t extraCount;
    } cases[] = {{"extra chunk cut short", cutInExtra, 0}, {"no end chunk", noEnd, 1}};
    for (const Case& c : cases) {
        std::wstring description;
        EventList events;
        ExtraChunks extras;
        // DecodeRecordFile works on bytes in memory and returns a result code instead of an error
        // text.
        ASSERT_EQ(DecodeRecordFile(c.bytes.data(), c.bytes.size(), description, events, extras),
                  RecordDecodeResult::Ok) << c.name;
        EXPECT_EQ(events.size(), 3u) << c.name;
        EXPECT_EQ(extras.count, c.extraCount) << c.name;
    }
}

TEST_F(RecordFileTest, WriterReplacesAnExistingRecord) {
    std::wstring path = Save(FromHex(kThreeEventsFileHex));
    // Writing an empty record over the golden file leaves exactly the 166-byte empty layout, not
    // the old length.
    ASSERT_EQ(WriteRecordFile(path, L"", {}, TevaloFormat(), messages_), 1);
    EXPECT_EQ(Load(path).size(), 166u);
}

TEST_F(RecordFileTest, WriterThatCannotCreateTheFileSaysSoAndLeavesNothing) {
    // Picks the separator by the width of wchar_t, so the missing folder is a real path component
    // on each platform.
    std::wstring path = PathOf(L"missing-folder") + (sizeof(wchar_t) == 2 ? L"\\r.teva" : L"/r.teva");
    EXPECT_EQ(WriteRecordFile(path, L"", kThreeEvents, TevaloFormat(), messages_), 0);
    ASSERT_EQ(messages_.texts.size(), 1u);
    // The message names the path and, through the format, the program; the sink is asked for an Ok
    // button only.
    EXPECT_EQ(messages_.texts[0],
              L"Create file: '" + path + L"' failed!\nYou may need to run Tevalo as administrator.");
    EXPECT_EQ(messages_.lastButtons, MessageButtons::Ok);
    // No entries remain: neither the record nor a temporary file was left.
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(RecordFileTest, WriterThatCannotReplaceTheTargetLeavesItAndNoTemporaryFile) {
    // A folder in the record's place cannot be replaced by a file.
    fs::create_directory(dir_ / L"busy.pela");
    // The file inside makes the folder non-empty, so the folder cannot be removed to make room for
    // the record.
    fs::path inside = dir_ / L"busy.pela" / L"keep";
    std::ofstream(inside) << "kept";
    std::wstring path = PathOf(L"busy.pela");
    EXPECT_EQ(WriteRecordFile(path, L"", kThreeEvents, kPellaraProfile.recordFormat, messages_), 0);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0],
              L"Create file: '" + path + L"' failed!\nYou may need to run Pellara as administrator.");
    EXPECT_TRUE(fs::exists(inside));
    // The one entry left is the folder itself; no temporary file stays beside it.
    EXPECT_EQ(FileCount(), 1u);
}

// How one mutation of the golden file reads.
struct ReadCase {
    const char* name;
    // Changes the golden bytes in place before they are saved and read.
    void (*mutate)(std::vector<std::uint8_t>& file);
    bool succeeds;
    std::size_t events;  // when it succeeds
    const wchar_t* error;  // when it fails; nullptr: the version text of the format
};

// Cuts the file right after an events chunk of the given size, which drops the end chunk too, and
// writes that size into the chunk header. A size of 8 is an empty chunk, and 20 holds one 12-byte
// event.
void SetEventsChunkSize(std::vector<std::uint8_t>& file, std::uint32_t size) {
    file.resize(kEventsChunk + size);
    PutU32At(file, kEventsChunk, size);
}

// The version sits at offset 4, and the first chunk's size and type sit at 20 and 24. The reader
// takes any magic and versions 0 to 2. Version 3 fails with the format's own text even in a file
// cut to 24 bytes, so the version is judged before the chunks. Five bytes cannot hold the version
// and count as a bad format. After the first chunk, the text chunk and then the events chunk must
// follow. Chunk sizes below 8, or sizes reaching past the file, fail.
const ReadCase kReadCases[] = {
    {"Unchanged", [](std::vector<std::uint8_t>&) {}, true, 3, L""},
    {"AnyMagic", [](std::vector<std::uint8_t>& f) { std::memcpy(f.data(), "XYZW", 4); }, true, 3, L""},
    {"Version1", [](std::vector<std::uint8_t>& f) { PutU32At(f, 4, 1); }, true, 3, L""},
    {"Version0", [](std::vector<std::uint8_t>& f) { PutU32At(f, 4, 0); }, true, 3, L""},
    {"Version3", [](std::vector<std::uint8_t>& f) { PutU32At(f, 4, 3); }, false, 0, nullptr},
    {"Version3EvenWhenBroken", [](std::vector<std::uint8_t>& f) { PutU32At(f, 4, 3); f.resize(24); }, false, 0,
     nullptr},
    {"EmptyEventsChunk", [](std::vector<std::uint8_t>& f) { SetEventsChunkSize(f, 8); }, true, 0, L""},
    {"OneEvent", [](std::vector<std::uint8_t>& f) { SetEventsChunkSize(f, 20); }, true, 1, L""},
    {"EventsNotMultipleOf12",
     [](std::vector<std::uint8_t>& f) { SetEventsChunkSize(f, 21); }, false, 0, L"Invalid file format."},
    {"EndChunkMissing", [](std::vector<std::uint8_t>& f) { f.resize(f.size() - 8); }, true, 3, L""},
    {"IdentificationChunkOfAnyType", [](std::vector<std::uint8_t>& f) { PutU32At(f, 24, 9); }, true, 3, L""},
    {"SecondChunkNotText",
     [](std::vector<std::uint8_t>& f) { PutU32At(f, kDescriptionChunk + 4, CHUNK_EVENTS); }, false, 0,
     L"Invalid file format."},
    {"ThirdChunkNotEvents",
     [](std::vector<std::uint8_t>& f) { PutU32At(f, kEventsChunk + 4, CHUNK_TEXT); }, false, 0,
     L"Invalid file format."},
    {"EventsChunkRunsPastEnd", [](std::vector<std::uint8_t>& f) { f.resize(f.size() - 9); }, false, 0,
     L"Invalid file format."},
    {"ChunkSizeBelowItsHeader", [](std::vector<std::uint8_t>& f) { PutU32At(f, 20, 4); }, false, 0,
     L"Invalid file format."},
    {"ChunkSizeHuge", [](std::vector<std::uint8_t>& f) { PutU32At(f, kDescriptionChunk, 0xFFFFFFF0u); }, false,
     0, L"Invalid file format."},
    {"HeaderOnly", [](std::vector<std::uint8_t>& f) { f.resize(20); }, false, 0, L"Invalid file format."},
    {"ShorterThanVersion", [](std::vector<std::uint8_t>& f) { f.resize(5); }, false, 0, L"Invalid file format."},
};

// Lets gtest print a case by its name instead of by its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class RecordReadTest : public RecordFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RecordReadTest, ReadsOrRefusesAsTheFormatSays) {
    const ReadCase& c = GetParam();
    std::vector<std::uint8_t> file = FromHex(kThreeEventsFileHex);
    c.mutate(file);
    std::wstring path = Save(file);

    // The outputs are seeded, so the test can see that a failed read leaves them alone and a
    // successful read replaces the event list rather than adding to it.
    std::wstring description = L"untouched", error;
    EventList events = {InputEvent{EV_KEY_DOWN, 65, 0, 0, 0}};
    bool read = ReadRecordFile(path, TevaloFormat(), description, events, error);
    ASSERT_EQ(read, c.succeeds);
    if (c.succeeds) {
        EXPECT_EQ(description, L"abc");
        ASSERT_EQ(events.size(), c.events);
        if (c.events > 0) {
            EXPECT_EQ(events[0].x, 100);
            EXPECT_EQ(events[0].delay, 16u);
        }
    } else {
        EXPECT_EQ(error, c.error ? c.error : TevaloFormat().versionTooNewText);
        EXPECT_EQ(description, L"untouched");
        ASSERT_EQ(events.size(), 1u) << "a failed read leaves the caller's list as it was";
        EXPECT_EQ(events[0].type, EV_KEY_DOWN);
    }
}

// Each generated test is named after the case's name field, which gtest requires to hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RecordReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same too-new version read with Pellara's format gives Pellara's text.
TEST_F(RecordFileTest, VersionTextBelongsToTheProgram) {
    std::vector<std::uint8_t> file = FromHex(kThreeEventsFileHex);
    PutU32At(file, 4, 3);
    std::wstring path = Save(file), description, error;
    EventList events;
    ASSERT_FALSE(ReadRecordFile(path, kPellaraProfile.recordFormat, description, events, error));
    EXPECT_EQ(error, L"Can not load this version of Pellara Record File. You may need to update Pellara to "
                     L"the latest version.");
}

// The description chunk: size 11 holds "ab" as 8-bit text; the writer's own size 14 holds it as UTF-16.
TEST_F(RecordFileTest, DescriptionIsReadAsEightBitOrUtf16BySize) {
    // The chunk sizes are 8 + 3 = 11 for the 8-bit text and 8 + 6 = 14 for the UTF-16 text. The
    // events therefore move from their golden offset, and finding them shows that the reader
    // follows each chunk's size rather than fixed offsets.
    for (bool eightBit : {true, false}) {
        std::vector<std::uint8_t> description = eightBit ? std::vector<std::uint8_t>{'a', 'b', 0}
                                                         : std::vector<std::uint8_t>{'a', 0, 'b', 0, 0, 0};
        std::vector<std::uint8_t> golden = FromHex(kThreeEventsFileHex);
        std::vector<std::uint8_t> file(golden.begin(), golden.begin() + kDescriptionChunk);
        std::vector<std::uint8_t> header(8);
        PutU32At(header, 0, static_cast<std::uint32_t>(8 + description.size()));
        PutU32At(header, 4, CHUNK_TEXT);
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), description.begin(), description.end());
        file.insert(file.end(), golden.begin() + kEventsChunk, golden.end());

        std::wstring path = Save(file), text, error;
        EventList events;
        ASSERT_TRUE(ReadRecordFile(path, TevaloFormat(), text, events, error)) << eightBit;
        EXPECT_EQ(text, L"ab") << eightBit;
        EXPECT_EQ(events.size(), 3u);
    }
}

// An empty file and a missing one give the same open error, not a format error.
TEST_F(RecordFileTest, EmptyOrMissingFileCannotBeOpened) {
    for (std::wstring path : {Save({}, L"empty.teva"), PathOf(L"nothing-here.teva")}) {
        std::wstring description, error;
        EventList events;
        EXPECT_FALSE(ReadRecordFile(path, TevaloFormat(), description, events, error));
        EXPECT_EQ(error, L"Can not open file: '" + path + L"'");
    }
}

}  // namespace

// The press at event 1 of the three events, in a window at (-10, 0) of 100 x 50.
const PressWindows kOnePressWindow = {{1, {L"Ed", L"T", L"n.exe"}, {-10, 0, 100, 50}}};

// The golden file with the press windows between its events and its end chunk: five chunks,
// 262 bytes.
const std::string kThreeEventsWithWindowsHex =
    "5445564102000000060100000010000005000000" + kThreeEventsFileHex.substr(40, 2 * 180) +
    "3600000005000000"  // size 54, CHUNK_WINDOWS
    "01000000"          // one press
    "01000000f6ffffff000000006400000032000000"  // event 1; left -10, top 0, 100 x 50
    "0200450064000100540005006e002e00650078006500"  // "Ed", "T", "n.exe"
    "0800000001000000";

// The windows chunk is 54 bytes: an 8-byte header, a 4-byte count, 20 bytes of event index and
// rectangle, and 22 bytes for the three names. The whole file is then 200 + 54 + 8 = 262 bytes.
TEST_F(RecordFileTest, PressWindowsGoBetweenEventsAndEnd) {
    std::wstring path = PathOf(L"windows.teva");
    ASSERT_EQ(WriteRecordFile(path, L"abc", kThreeEvents, kOnePressWindow, TevaloFormat(), messages_), 1);
    EXPECT_EQ(Load(path), FromHex(kThreeEventsWithWindowsHex));
    EXPECT_EQ(EncodeRecordFile(TevaloFormat(), L"abc", kThreeEvents, kOnePressWindow),
              FromHex(kThreeEventsWithWindowsHex));

    std::wstring description, error;
    EventList events;
    PressWindows presses;
    // This overload also returns the press windows; the encoder gives the same bytes as the
    // writer.
    ASSERT_TRUE(ReadRecordFile(path, TevaloFormat(), description, events, presses, error));
    EXPECT_EQ(presses, kOnePressWindow);
    EXPECT_EQ(events.size(), 3u);
}

// A reader that stops at the events, as every earlier one does, reads the same record.
TEST_F(RecordFileTest, RecordWithPressWindowsReadsWithoutThem) {
    std::vector<std::uint8_t> file = FromHex(kThreeEventsWithWindowsHex);
    std::wstring description;
    EventList events;
    // The overload without press windows passes over the windows chunk as it would any chunk after
    // the events.
    ASSERT_EQ(DecodeRecordFile(file.data(), file.size(), description, events), RecordDecodeResult::Ok);
    EXPECT_EQ(description, L"abc");
    EXPECT_EQ(events.size(), 3u);
}

// Offsets in the file above: the windows chunk starts at 200, its payload at 208.
struct DamagedWindowsCase {
    const char* name;
    std::size_t offset;
    std::uint32_t value;
};

class DamagedWindowsTest : public ::testing::TestWithParam<DamagedWindowsCase> {};

// The output is seeded with a press, so the test sees a damaged chunk clear it while the events
// and the Ok result stay.
TEST_P(DamagedWindowsTest, DamagedChunkIsLeftOutAndEventsKept) {
    std::vector<std::uint8_t> file = FromHex(kThreeEventsWithWindowsHex);
    PutU32At(file, GetParam().offset, GetParam().value);
    std::wstring description;
    EventList events;
    PressWindows presses = kOnePressWindow;
    ASSERT_EQ(DecodeRecordFile(file.data(), file.size(), description, events, presses), RecordDecodeResult::Ok);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(presses.empty());
}

// From offset 208 the chunk holds the count, then the event index at 212, left, top, width and
// height at 216 to 228, and the first name's length at 232. Width 4 spans x -10 to -7, which
// misses the press at x -5. Index 0 is the mouse move, not a press, and index 3 lies past the
// three events. 0x80000000 is the lowest 32-bit left edge. The two name cases overwrite a length
// but keep the character that follows it.
INSTANTIATE_TEST_SUITE_P(
    RecordFile, DamagedWindowsTest,
    ::testing::Values(DamagedWindowsCase{"ChunkRunsPastTheEnd", 200, 400},
                      DamagedWindowsCase{"ChunkShorterThanItsEntries", 200, 50},
                      DamagedWindowsCase{"CountBeyondThePayload", 208, 0x10000000},
                      DamagedWindowsCase{"SecondEntryMissing", 208, 2},
                      DamagedWindowsCase{"IndexPastTheEvents", 212, 3},
                      DamagedWindowsCase{"IndexOfAMove", 212, 0},
                      DamagedWindowsCase{"PressOutsideItsWindow", 224, 4},
                      DamagedWindowsCase{"WindowAsFarLeftAsCanBe", 216, 0x80000000},
                      DamagedWindowsCase{"EmptyWindow", 228, 0},
                      DamagedWindowsCase{"ClassLongerThanThePayload", 232, 0x00450030},
                      DamagedWindowsCase{"TitleLongerThanTheLimit", 238, 0x00540201}),
    [](const auto& info) { return std::string(info.param.name); });
