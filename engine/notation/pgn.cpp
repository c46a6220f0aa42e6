/*
 * Reads and writes PGN text. Reading has two stages: PgnScanner cuts the text into raw games of
 * tags and move words without knowing the rules, then ReadPgn replays the last of them move by
 * move and takes the result from the position reached. Writing walks the record from its start,
 * since each move must be named on the board before it is played. Comments, NAGs and variations
 * can be written, but reading skips them. The Roster table drives reading, merging and writing of
 * the six header tags alike.
 */
#include "engine/notation/pgn.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/notation/notation.h"
#include "engine/notation/variantnames.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"

namespace {

constexpr std::size_t LineLimit = 79; // columns; PGN export format keeps lines under 80

const char* ResultToken(GameResult result) {
    // Anything other than the two sides' values, 0 included, is written as an unfinished game.
    return result == Side2 ? "1-0" : result == Side1 ? "0-1" : "*";
}

std::string Escaped(std::string_view value) {
    std::string escaped;
    for (char c : value) {
        // ReadTag undoes this by dropping the backslash and keeping the character after it.
        if (c == '"' || c == '\\') escaped += '\\';
        // A tag is one line; a line break in a name would end it early.
        escaped += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    }
    return escaped;
}

void AddTag(std::string* pgn, std::string_view name, std::string_view value) {
    *pgn += '[';
    *pgn += name;
    *pgn += " \"" + Escaped(value) + "\"]\n";
}

// Appends a unit of move text ("12. Qxd1", "0-1") to the lines, breaking before it if needed.
void AddWord(std::string* text, std::size_t* lineLength, const std::string& word) {
    // The 1 is the space before the word. At length 70 a word of 8 fits exactly (70 + 1 + 8 = 79)
    // and one of 9 starts a new line. Words are not split, so one longer than the limit gets a
    // line to itself and overruns it.
    if (*lineLength > 0 && *lineLength + 1 + word.size() > LineLimit) {
        *text += '\n';
        *lineLength = 0;
    }
    if (*lineLength > 0) {
        *text += ' ';
        ++*lineLength;
    }
    *text += word;
    *lineLength += word.size();
}

// "12. Qxd1", "12... Qxd1" when Black's move starts a line or follows a note, else "Qxd1".
std::string MoveWord(const FenPosition& at, PackedMove move, bool numberBlack) {
    // Number and move form one string, so AddWord cannot break the line between them.
    std::string word;
    if (at.sideToMove == Side2)
        word = std::to_string(at.moveNumber) + ". ";
    else if (numberBlack)
        word = std::to_string(at.moveNumber) + "... ";
    return word + SanMove(at.board, at.sideToMove, move);
}

// "(12... Kd7 13. Rf1)": the line played instead of the move from `at`; false when empty.
bool AddVariation(std::string* text, std::size_t* lineLength, FenPosition at,
                  const std::vector<PackedMove>& line) {
    // The words are collected before being laid out, so that the brackets are attached, and
    // counted in the width, when AddWord measures them. The position is a copy, so playing the
    // line leaves the caller's position alone.
    std::vector<std::string> words;
    for (PackedMove move : line) {
        // PositionAfter requires a move above 0, so the line is cut at the first entry that is
        // not.
        if (move <= 0) break;
        words.push_back(MoveWord(at, move, words.empty()));
        at = PositionAfter(at, move);
    }
    if (words.empty()) return false;
    // A line of one move gets both brackets on the same word.
    words.front() = "(" + words.front();
    words.back() += ')';
    for (const std::string& word : words)
        AddWord(text, lineLength, word);
    return true;
}

GameResult VerdictOf(const FenPosition& position, int variant) {
    return VerdictOf(position.board, position.sideToMove, variant);
}

// ---- Reading -------------------------------------------------------------------------------

struct RawGame {
    // A list of pairs keeps the order of the tags and any repeats, which ReadTags needs for the
    // extra ones.
    std::vector<std::pair<std::string, std::string>> tags;
    // Words as written; whether they are legal is only known when ReadPgn replays them.
    std::vector<std::string> moves;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsResult(std::string_view token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// Keeps error messages short and printable: at most 20 characters, with "..." for the rest and "?"
// for control and non-ASCII bytes.
std::string Shown(std::string_view word) {
    std::string shown;
    for (char c : word.substr(0, 20))
        shown += (c >= ' ' && c <= '~') ? c : '?';
    return word.size() > 20 ? shown + "..." : shown;
}

// Splits PGN text into games: tags and the moves of the main line, without numbers, comments,
// NAGs and variations. A game starts at a tag after moves, or at anything after a result.
class PgnScanner {
  public:
    explicit PgnScanner(std::string_view text) : text_(text) {}

    // Returns an error text, or nothing on success. Every branch that does not return moves at_
    // forward, which is what ends the loop; ReadWord does so too, because each character it would
    // stop on has been handled by an earlier branch.
    std::optional<std::string> Scan(std::vector<RawGame>* games) {
        games_ = games;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (IsSpace(c)) {
                ++at_;
            } else if (c == '%' && (at_ == 0 || text_[at_ - 1] == '\n')) {
                SkipLine(); // an escape line for some other program
            } else if (c == ';') {
                SkipLine();
            } else if (c == '{') {
                if (!SkipComment()) return "PGN: a comment {...} is not closed";
            } else if (c == '(') {
                if (!SkipVariation()) return "PGN: a variation (...) is not closed";
            } else if (c == ')' || c == '}' || c == ']') {
                return std::string("PGN: a '") + c + "' closes nothing";
            } else if (c == '[') {
                if (auto error = ReadTag()) return error;
            } else if (c == '$') {
                ++at_;
                while (at_ < text_.size() && IsDigit(text_[at_]))
                    ++at_;
            } else {
                ReadWord();
            }
        }
        return std::nullopt;
    }

  private:
    // Chooses the game the next token belongs to. After "1. e4 1-0" the result has set ended_, so
    // whatever follows opens a second game; without a result, a tag does so once there are moves.
    // Moves that follow tags stay in the same game.
    RawGame& Game(bool forTag) {
        if (games_->empty() || ended_ || (forTag && !games_->back().moves.empty())) {
            games_->emplace_back();
            ended_ = false;
        }
        return games_->back();
    }

    void SkipLine() {
        while (at_ < text_.size() && text_[at_] != '\n')
            ++at_;
    }

    bool SkipComment() {
        // Brace comments do not nest: the first "}" closes, whatever stands between.
        const std::size_t end = text_.find('}', at_);
        if (end == std::string_view::npos) return false;
        at_ = end + 1;
        return true;
    }

    // Variations nest, and a comment inside one may hold any bracket.
    bool SkipVariation() {
        // Entered with at_ still on the "(", so the first step raises the depth to 1. For "(a (b)
        // c)" it runs 1, 2, 1, 0 and stops just past the last bracket.
        int depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '{') {
                if (!SkipComment()) return false;
                continue;
            }
            if (c == ';') {
                SkipLine();
                continue;
            }
            ++at_;
            if (c == '(') ++depth;
            if (c == ')' && --depth == 0) return true;
        }
        return false;
    }

    std::optional<std::string> ReadTag() {
        ++at_;
        const std::size_t nameStart = at_;
        while (at_ < text_.size() && !IsSpace(text_[at_]) && text_[at_] != '"' && text_[at_] != ']')
            ++at_;
        std::string name(text_.substr(nameStart, at_ - nameStart));
        while (at_ < text_.size() && IsSpace(text_[at_]))
            ++at_;
        if (name.empty() || at_ >= text_.size() || text_[at_] != '"')
            return "PGN: a tag [" + Shown(name) + " ...] has no value in quotes";
        ++at_;
        std::string value;
        // A line break ends the search, so a missing quote is reported at this tag instead of
        // swallowing the lines below it.
        while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\n') {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
            value += text_[at_++];
        }
        if (at_ >= text_.size() || text_[at_] != '"')
            return "PGN: the value of the tag " + Shown(name) + " is not closed";
        ++at_;
        while (at_ < text_.size() && IsSpace(text_[at_]) && text_[at_] != '\n')
            ++at_;
        if (at_ >= text_.size() || text_[at_] != ']')
            return "PGN: the tag " + Shown(name) + " has no ']'";
        ++at_;
        // Stored only once the closing bracket is found, so a malformed tag never opens a game.
        Game(true).tags.emplace_back(std::move(name), std::move(value));
        return std::nullopt;
    }

    void ReadWord() {
        const std::size_t start = at_;
        while (at_ < text_.size() && !IsSpace(text_[at_]) &&
               std::string_view("{}()[];$").find(text_[at_]) == std::string_view::npos)
            ++at_;
        std::string_view word = text_.substr(start, at_ - start);
        // Must precede the number handling, which would leave "1-0" whole and store it as a move.
        if (IsResult(word)) {
            // Makes sure a game exists even when the result stands alone with no tags or moves.
            Game(false);
            ended_ = true;
            return;
        }
        // "12.", "12...", "12" and a number glued to its move, "1.e4".
        std::size_t k = 0;
        while (k < word.size() && IsDigit(word[k]))
            ++k;
        // Digits count as a move number only at the end of the word or before a dot. "1.e4" has k
        // = 1 and loses two characters, leaving "e4"; "0-0" is kept whole as a move word.
        const bool numbered = k > 0 && (k == word.size() || word[k] == '.');
        if (numbered || (k == 0 && !word.empty() && word[0] == '.')) {
            while (k < word.size() && word[k] == '.')
                ++k;
            word.remove_prefix(k);
        }
        // Nothing is left after a bare number, and a detached "!?" is a remark on the previous
        // move, not a move.
        if (word.empty() || word.find_first_not_of("!?") == std::string_view::npos) {
            if (numbered) Game(false);
            return;
        }
        Game(false).moves.emplace_back(word);
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<RawGame>* games_ = nullptr;
    bool ended_ = false; // a result was read: what follows is another game
};

std::string MoveLabel(const FenPosition& at, std::string_view word) {
    return std::to_string(at.moveNumber) + (at.sideToMove == Side2 ? ". " : "... ") + Shown(word);
}

// Ties a tag name to its header member and its bit, so a new roster tag needs one more row here
// and no change in the loops.
struct RosterField {
    const char* name;
    std::string PgnHeader::*field;
    PgnRosterTag bit;
};
// WritePgn emits the tags in this order.
constexpr RosterField Roster[] = {
    {"Event", &PgnHeader::event, GivenEvent}, {"Site", &PgnHeader::site, GivenSite},
    {"Date", &PgnHeader::date, GivenDate},    {"Round", &PgnHeader::round, GivenRound},
    {"White", &PgnHeader::white, GivenWhite}, {"Black", &PgnHeader::black, GivenBlack}};

// The tags the writer makes from the game itself; a text's values for them are not kept.
bool MadeFromTheGame(std::string_view name) {
    return name == "Variant" || name == "SetUp" || name == "FEN" || name == "Result";
}

// The roster fields a text gives (the last of a repeated tag) and its other tags in order.
void ReadTags(const std::vector<std::pair<std::string, std::string>>& tags, PgnHeader* header) {
    for (const auto& [name, value] : tags) {
        bool roster = false;
        for (const RosterField& r : Roster)
            if (name == r.name) {
                // Later values overwrite earlier ones, whereas repeated extra tags are all kept.
                header->*r.field = value;
                header->given |= r.bit;
                roster = true;
            }
        if (!roster && !MadeFromTheGame(name)) header->extra.push_back({name, value});
    }
}

// A missing tag and an unknown name both fall back to the default.
int VariantOfTag(const std::string* tag, int defaultVariant) {
    return tag ? VariantOfPgnTag(*tag).value_or(defaultVariant) : defaultVariant;
}

} // namespace

std::string WritePgn(const GameRecord& game, const PgnHeader& header) {
    return WritePgn(game, header, {});
}

// A scanning error anywhere refuses the whole text, but only the last game is checked for legal
// moves; the earlier ones are merely split into words.
std::variant<PgnGame, std::string> ReadPgn(std::string_view text, int defaultVariant) {
    // Files saved by some programs begin with the byte order mark of UTF-8.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<RawGame> games;
    if (auto error = PgnScanner(text).Scan(&games)) return *error;
    if (games.empty()) return std::string("PGN: the text holds no game");
    const RawGame& raw = games.back();

    auto tag = [&](std::string_view name) -> const std::string* {
        // Runs through all tags so that the last of a repeated name wins, as in ReadTags. The
        // pointer leads into `games`, which lives until the function returns.
        const std::string* value = nullptr;
        for (const auto& [key, v] : raw.tags)
            if (key == name) value = &v;
        return value;
    };
    PgnGame out;
    PgnHeader& header = out.header;
    ReadTags(raw.tags, &header);
    header.variant = VariantOfTag(tag("Variant"), defaultVariant);

    FenPosition start = InitialFenPosition();
    if (const std::string* fen = tag("FEN")) {
        auto read = ReadFen(*fen);
        if (auto* error = std::get_if<std::string>(&read)) {
            std::string_view reason = *error;
            // Drops the 5 characters of "FEN: " so that the message does not carry two prefixes.
            if (reason.starts_with("FEN: ")) reason.remove_prefix(5);
            return "PGN: the FEN tag: " + std::string(reason);
        }
        start = std::get<FenPosition>(read);
    }
    GameRecord game(start);
    FenPosition at = start;
    for (const std::string& word : raw.moves) {
        // Asked before each move, so a move written after a decided position is refused even if
        // the generator would still offer it.
        if (VerdictOf(at, header.variant) != 0)
            return "move " + MoveLabel(at, word) + " is not allowed here: the game is over";
        const std::optional<PackedMove> move = ParseMove(at.board, at.sideToMove, word);
        if (!move) return "move " + MoveLabel(at, word) + " is not allowed here";
        // The record and `at` advance together; keeping `at` here avoids replaying the whole game
        // for each word.
        game.Push(*move);
        at = PositionAfter(at, *move);
    }
    // The result comes from the final position, not from the text's Result tag or closing token,
    // so a game that ended by resignation reads back as unfinished. It is set after the moves
    // because Push clears it.
    game.SetResult(VerdictOf(at, header.variant));
    out.game = std::move(game);
    return out;
}

PgnHeader KeepGivenTags(const PgnHeader& read, PgnHeader ours) {
    for (const RosterField& r : Roster)
        if (read.given & r.bit) ours.*r.field = read.*r.field;
    ours.given |= read.given;
    // Replaces the list outright: extra tags that `ours` already held are dropped.
    ours.extra = read.extra;
    return ours;
}

std::string WritePgn(const GameRecord& game, const PgnHeader& header,
                     const std::vector<PgnMoveNote>& notes) {
    std::string pgn;
    // One token serves both the Result tag and the end of the move text, so the two cannot
    // disagree.
    const char* result = ResultToken(game.Result());
    for (const RosterField& r : Roster)
        AddTag(&pgn, r.name, header.*r.field);
    AddTag(&pgn, "Result", result);
    AddTag(&pgn, "Variant", NamesOf(header.variant).pgn);
    if (!game.FromInitialPosition()) {
        AddTag(&pgn, "SetUp", "1");
        AddTag(&pgn, "FEN", WriteFen(game.Start()));
    }
    for (const PgnTag& tag : header.extra)
        AddTag(&pgn, tag.name, tag.value);
    // The empty line that separates the tags from the moves.
    pgn += '\n';

    FenPosition at = game.Start();
    std::size_t lineLength = 0;
    bool numbered = true; // Black's next move carries its number: first, or after a note
    for (std::size_t i = 0; i < game.Moves().size(); ++i) {
        const PackedMove move = game.Moves()[i];
        AddWord(&pgn, &lineLength, MoveWord(at, move, numbered));
        numbered = false;
        // The notes may be fewer than the moves; the remaining moves are written bare.
        if (i < notes.size()) {
            const PgnMoveNote& note = notes[i];
            if (note.nag > 0)
                AddWord(&pgn, &lineLength, std::string(1, '$').append(std::to_string(note.nag)));
            if (!note.comment.empty()) {
                // Passed as a single word, so a long comment is not wrapped inside its braces.
                AddWord(&pgn, &lineLength, "{ " + note.comment + " }");
                // Matters only when Black moves next, as White's moves always carry their number.
                // A NAG alone does not interrupt the numbering.
                numbered = true;
            }
            // The variation replaces the move just written, so it starts from the position before
            // that move; `at` may only advance afterwards.
            if (AddVariation(&pgn, &lineLength, at, note.variation)) numbered = true;
        }
        at = PositionAfter(at, move);
    }
    // Goes through AddWord like a move, so it too wraps at the limit, and it is the whole move
    // text of a game without moves.
    AddWord(&pgn, &lineLength, result);
    return pgn + '\n';
}
