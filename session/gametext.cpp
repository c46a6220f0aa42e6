/*
 * Turns pasted text or a file's bytes into a game, or answers that the input is no game or why it
 * was refused. ReadGameBytes tries a raw board first and leaves the rest to ReadGameText, which
 * picks the FEN or PGN reader by the text's shape. Once a shape matches, a failure of its reader
 * is a refusal with a reason; no other format is tried.
 */
#include "session/gametext.h"

#include <algorithm>
#include <cctype>
#include <variant>

#include "engine/notation/fen.h"
#include "engine/rules/boardcheck.h"
#include "engine/rules/settings.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    // The cast matters: isspace is undefined for a negative char, which any UTF-8 byte above 127
    // may be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One line whose first field has the seven slashes between eight ranks.
bool LooksLikeFen(std::string_view text) {
    if (text.find('\n') != std::string_view::npos) return false;
    // Without a space find gives npos, so a bare placement field is taken whole.
    const std::string_view placement = text.substr(0, text.find(' '));
    return std::count(placement.begin(), placement.end(), '/') == 7;
}

// A tag pair first, or movetext that starts with the first move's number.
bool LooksLikePgn(std::string_view text) {
    // Needs non-empty text; ReadGameText returns before this for an empty one.
    if (text.front() == '[') return true;
    // "1. e4" and "1 e4" pass; "12. e4" and a lone "1" do not.
    return text.size() > 1 && text[0] == '1' && (text[1] == '.' || text[1] == ' ');
}

IncomingGame Refusal(std::string reason) {
    IncomingGame in;
    in.kind = IncomingGame::Refused;
    in.reason = std::move(reason);
    return in;
}

IncomingGame Accepted(const GameRecord& record, int variant) {
    IncomingGame in;
    in.kind = IncomingGame::Game;
    in.game.game = record;
    in.game.header.variant = variant;
    return in;
}

} // namespace

IncomingGame ReadGameText(std::string_view text, int variant, const std::optional<Rules>& online) {
    // Some editors begin a text file with the UTF-8 byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    text = Trimmed(text);
    if (text.empty()) return {};
    if (LooksLikeFen(text) && online) {
        auto read = ReadVariantFen(text);
        if (auto* reason = std::get_if<std::string>(&read)) return Refusal(*reason);
        return Accepted(GameRecord(std::get<VariantPosition>(read), *online), AllMustDie);
    }
    if (LooksLikeFen(text)) {
        auto read = ReadFen(text);
        if (auto* reason = std::get_if<std::string>(&read)) return Refusal(*reason);
        return Accepted(GameRecord(std::get<FenPosition>(read)), variant);
    }
    if (LooksLikePgn(text)) {
        auto read = ReadPgn(text, variant);
        if (auto* reason = std::get_if<std::string>(&read)) return Refusal(*reason);
        IncomingGame in;
        in.kind = IncomingGame::Game;
        in.game = std::get<PgnGame>(read);
        in.tagged = true;
        return in;
    }
    return {};
}

IncomingGame ReadGameBytes(std::string_view bytes, int variant,
                           const std::optional<Rules>& online) {
    // A text can have this length too, so bytes that make no board fall through and are read as
    // text.
    if (bytes.size() == sizeof(Board)) {
        FenPosition start;
        const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
        if (!BoardFromBytes(raw, bytes.size(), &start.board)) {
            if (online)
                return Accepted(GameRecord(VariantPositionOf(start.board, start.sideToMove), *online),
                                AllMustDie);
            return Accepted(GameRecord(start), variant);
        }
    }
    return ReadGameText(bytes, variant, online);
}
