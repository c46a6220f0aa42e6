/*
 * Reads a piece set from text, line by line, and stops with an exception at the first fault. The
 * parser has two states: with no figure open a line is a key or figure command, and with one open
 * it is a row of that figure's map until an empty line closes it. Keys must stand before the
 * figures that use them, since each row is checked against the keys read so far. After the last
 * line the set must hold all the kinds that figureKinds lists.
 */
#include "figuresource.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& origin, int line, const std::string& what) {
    throw std::runtime_error(origin + ":" + std::to_string(line) + ": " + what);
}

// Takes the next three numbers of the stream, so two calls in a row read the white and then the
// black colour of a key line.
Rgb readRgb(std::istringstream& words, const std::string& origin, int line) {
    int r = -1, g = -1, b = -1;
    words >> r >> g >> b;
    if (!words || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        fail(origin, line, "a colour is three numbers from 0 to 255");
    return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
               static_cast<std::uint8_t>(b)};
}

// The line given is the one where the figure began, as its size is known only at its end.
void checkFigure(const FigureMap& map, const std::string& origin, int line) {
    if (map.rows.empty()) fail(origin, line, map.kind + " has no rows");
    if (map.width() > MaxFigureWidth || map.height() > MaxFigureHeight)
        fail(origin, line,
             map.kind + " is larger than " + std::to_string(MaxFigureWidth) + " x " +
                 std::to_string(MaxFigureHeight));
}

} // namespace

const std::vector<std::string>& figureKinds() {
    static const std::vector<std::string> kinds{"pawn", "knight", "bishop",
                                                "rook", "queen",  "king"};
    return kinds;
}

// The pointer leads into keys and holds only until that vector changes.
const PixelKey* FigureSource::key(char symbol) const {
    for (const PixelKey& k : keys)
        if (k.symbol == symbol) return &k;
    return nullptr;
}

const FigureMap* FigureSource::figure(const std::string& kind) const {
    for (const FigureMap& f : figures)
        if (f.kind == kind) return &f;
    return nullptr;
}

FigureSource parseFigureSource(std::istream& in, const std::string& origin) {
    FigureSource source;
    FigureMap* open = nullptr;
    int openedAt = 0;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Skipped even between the rows of a map, without closing it; a row therefore cannot begin
        // with ';'.
        if (!text.empty() && text.front() == ';') continue;
        if (open) {
            // Only a truly empty line closes the map. One with blanks counts as a row and fails,
            // as a blank can have no key.
            if (text.empty()) {
                checkFigure(*open, origin, openedAt);
                open = nullptr;
                continue;
            }
            if (!open->rows.empty() && text.size() != open->rows.front().size())
                fail(origin, line, "every row of " + open->kind + " must be as wide as its first");
            for (char c : text)
                if (c != '.' && !source.key(c))
                    fail(origin, line, std::string("symbol '") + c + "' has no key");
            open->rows.push_back(text);
            continue;
        }
        std::istringstream words(text);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "key") {
            PixelKey k;
            std::string symbol;
            words >> symbol >> k.name;
            if (symbol.size() != 1 || symbol == "." || k.name.empty())
                fail(origin, line, "key wants one symbol other than '.' and a name");
            if (source.key(symbol[0])) fail(origin, line, "symbol '" + symbol + "' has two keys");
            k.symbol = symbol[0];
            k.white = readRgb(words, origin, line);
            k.black = readRgb(words, origin, line);
            source.keys.push_back(k);
        } else if (word == "figure") {
            std::string kind;
            words >> kind;
            const auto& kinds = figureKinds();
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                fail(origin, line, "unknown figure '" + kind + "'");
            if (source.figure(kind)) fail(origin, line, kind + " is drawn twice");
            source.figures.push_back(FigureMap{kind, {}});
            // Stays valid while rows are added, because no other figure can be pushed before this
            // one is closed.
            open = &source.figures.back();
            openedAt = line;
        } else {
            fail(origin, line, "expected 'key' or 'figure', found '" + word + "'");
        }
    }
    // The input may end without an empty line after the last map.
    if (open) checkFigure(*open, origin, openedAt);
    for (const std::string& kind : figureKinds())
        if (!source.figure(kind)) fail(origin, line, kind + " is missing");
    return source;
}

FigureSource loadFigureSource(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // Messages name the file without its folder.
    return parseFigureSource(in, file.filename().string());
}
