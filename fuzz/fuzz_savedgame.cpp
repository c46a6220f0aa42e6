// The saved game's loader: any bytes in "game.sav" are either taken as a sound position, byte
// for byte, or refused with a message that names the file, the board left as it was. A taken
// position saves back to the very same bytes. The decoder is fuzzed on its own as well, and
// both are held against a plain reading of the file's format.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz/boardexercise.h"
#include "fuzz/fuzzcheck.h"
#include "view/savedgame.h"

namespace {

// What the format allows: 64 bytes, each 0, 11..16 or 21..26, at most 16 pieces of a side.
bool IsSoundFile(const std::uint8_t* data, std::size_t size) {
    if (size != 64) return false;
    int pieces[3] = {0, 0, 0};
    for (std::size_t i = 0; i < size; ++i) {
        const int v = data[i];
        if (v != 0 && !(v >= 11 && v <= 16) && !(v >= 21 && v <= 26)) return false;
        ++pieces[v / 10];
    }
    return pieces[1] <= 16 && pieces[2] <= 16;
}

Board Sentinel() {
    Board b;
    std::memset(&b, 0x5a, sizeof(b));
    return b;
}

bool Same(const Board& a, const Board& b) { return std::memcmp(&a, &b, sizeof(Board)) == 0; }

void WriteFile(const QByteArray& bytes) {
    QFile file(QStringLiteral("game.sav"));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "game.sav can be written");
    FUZZ_CHECK(file.write(bytes) == bytes.size(), "game.sav takes the bytes");
}

QByteArray ReadFile() {
    QFile file(QStringLiteral("game.sav"));
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), "game.sav can be read");
    return file.readAll();
}

// Each run of the fuzzer works in a directory of its own, removed when it ends.
QTemporaryDir& Directory() {
    static QTemporaryDir directory;
    static const bool entered = QDir::setCurrent(directory.path());
    FUZZ_CHECK(entered, "the fuzz directory is the current directory");
    return directory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Directory();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool sound = IsSoundFile(data, size);
    const Board sentinel = Sentinel();

    Board decoded = sentinel;
    const FileError error = DecodeSavedGame(bytes, &decoded);
    FUZZ_CHECK((error == FileError::None) == sound, "the decoder takes exactly the sound files");
    if (sound) {
        FUZZ_CHECK(std::memcmp(&decoded, data, 64) == 0, "a taken file is the board byte for byte");
        ExerciseAcceptedBoard(decoded);
    } else {
        FUZZ_CHECK(Same(decoded, sentinel), "a refused file leaves the board alone");
        FUZZ_CHECK(error == (size < 64 ? FileError::EndOfFile : FileError::BadFormat),
                   "a short file is an early end, any other fault a bad format");
    }

    WriteFile(bytes);
    Board loaded = sentinel;
    const auto message = LoadGame(&loaded);
    FUZZ_CHECK(!message == sound, "the loader takes exactly the sound files");
    if (message) {
        FUZZ_CHECK(Same(loaded, sentinel), "a refused load leaves the board alone");
        FUZZ_CHECK(message->contains(SavedGamePath()), "the refusal names the file");
        return 0;
    }
    FUZZ_CHECK(Same(loaded, decoded), "the loader and the decoder agree");
    FUZZ_CHECK(!SaveGame(loaded), "a loaded position can be saved");
    FUZZ_CHECK(ReadFile() == bytes, "it saves back to the same bytes");
    return 0;
}
