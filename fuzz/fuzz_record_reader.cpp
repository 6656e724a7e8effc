// Feeds arbitrary bytes to the record reader. The sanitizers catch any read outside the input;
// whatever the reader accepts, press windows included, must also come back unchanged after being
// written and read again, so the writer can store every record the reader hands out.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ProductProfile.h"
#include "engine/RecordFile.h"

namespace {

bool SameEvents(const EventList& a, const EventList& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(InputEvent)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::wstring description;
    EventList events;
    PressWindows presses;
    if (DecodeRecordFile(data, size, description, events, presses) != RecordDecodeResult::Ok) {
        return 0;
    }
    std::vector<std::uint8_t> written = EncodeRecordFile(kTevaloProfile.recordFormat, description, events, presses);
    std::wstring readBackDescription;
    EventList readBackEvents;
    PressWindows readBackPresses;
    if (DecodeRecordFile(written.data(), written.size(), readBackDescription, readBackEvents, readBackPresses) !=
            RecordDecodeResult::Ok ||
        readBackDescription != description || !SameEvents(readBackEvents, events) || readBackPresses != presses) {
        std::abort();  // libFuzzer reports the input that broke the round trip
    }
    return 0;
}
