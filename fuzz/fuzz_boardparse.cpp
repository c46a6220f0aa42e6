// The engine tool's board argument: any text is either a sound board or refused with a reason,
// and a refused text leaves the target board as it was. A 64-byte input is tried a second
// time as its hex spelling, so that arbitrary cell values reach the board checks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/notation/asciicase.h"
#include "fuzz/boardexercise.h"
#include "fuzz/fuzzcheck.h"
#include "tools/engine/boardparse.h"

namespace {

Board Sentinel() {
    Board b;
    std::memset(&b, 0x5a, sizeof(b));
    return b;
}

void TryText(std::string_view text) {
    const Board sentinel = Sentinel();
    Board board = sentinel;
    const ParseError error = ParseBoardArg(text, &board);
    if (error) {
        CheckRefusalMessage(*error);
        FUZZ_CHECK(std::memcmp(&board, &sentinel, sizeof(Board)) == 0,
                   "a refused board leaves the target alone");
        return;
    }
    if (text != "start")
        FUZZ_CHECK(BoardToHex(board) == AsciiLower(text),
                   "an accepted board reads back as its text");
    ExerciseAcceptedBoard(board);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TryText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size == sizeof(Board)) {
        Board raw;
        std::memcpy(&raw, data, sizeof(Board));
        TryText(BoardToHex(raw));
    }
    return 0;
}
