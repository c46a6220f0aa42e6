#include "tools/engine/ucisession.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <mutex>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/notation/asciicase.h"
#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/notation/rulesnames.h"
#include "engine/notation/variantmoves.h"
#include "engine/notation/variantnames.h"
#include "engine/rules/settings.h"
#include "engine/tables/tableset.h"
#include "tools/engine/boardparse.h"
#include "tools/engine/onlinegame.h"
#include "tools/engine/ucigo.h"
#include "tools/engine/uciposition.h"
#include "tools/engine/searchthread.h"
#include "tools/engine/ucithinker.h"

namespace {

constexpr int DefaultHash = 16;
constexpr int MaxHash = 4096;
constexpr int MaxMultiPv = 5;
constexpr int MaxMoveOverhead = 5000;

// Threads beyond the machine's cores only take turns with each other.
int MaxThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t k = from; k < to && k < words.size(); ++k) {
        if (!text.empty()) text += ' ';
        text += words[k];
    }
    return text;
}

class Session {
  public:
    Session(std::ostream& out, std::size_t hashMegabytes, bool live)
        : out_(out), live_(live), thinker_(hashMegabytes) {}

    /// At the end of the input: stops what waits for "stop" (or, with `all`, everything) and
    /// waits for every answer.
    void Finish(bool all);
    /// Takes one line; false after "quit". Never waits for a search.
    bool Handle(const std::string& line);

  private:
    void Say(const std::string& line);
    void Error(const std::string& what) { Say("info string error " + what); }

    /// Carries out a command that changes the engine's state, on whichever thread is free.
    void Execute(const std::string& command, const std::vector<std::string>& words);
    void Identify();
    void SetOption(const std::vector<std::string>& words);
    void SetPosition(const std::vector<std::string>& words);
    /// Runs one "go" to its answer, on the search thread.
    void Go(const GoCommand& go);

    std::ostream& out_;
    std::mutex outLock_;
    const bool live_;

    // Used by the search thread, or by the reader while that thread has nothing to do.
    UciThinker thinker_;
    int variant_ = KingMustDie;
    UciPosition position_ = StartUciPosition();
    std::optional<Rules> online_; ///< the rules of an online game, when one is played
    OnlineGame game_;             ///< its position, when one is played

    int unlimited_ = 0; ///< the ticket of the last search that waits for "stop", 0: none
    SearchThread searches_; // last: its jobs use everything above
};

void Session::Say(const std::string& line) {
    std::lock_guard<std::mutex> hold(outLock_);
    out_ << line << std::endl; // a client waits for each line: no buffering
}

bool Session::Handle(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (command == "isready") {
        Say("readyok"); // answered at once, also while thinking
        return true;
    }
    if (command == "uci") {
        Identify();
        return true;
    }
    if (command == "debug") return true;
    if (command == "stop") {
        searches_.Stop(true); // its answer comes before whatever is answered next
        return true;
    }
    if (command == "ponderhit") {
        searches_.PonderHit();
        return true;
    }
    if (command == "quit") {
        searches_.StopAll();
        return false;
    }
    // Anything else changes what a search works on. A client should not send it before the
    // answer; when one does, the search is stopped and answers first. A script waits for a
    // limited search instead, so that its answers do not depend on the speed of the reader.
    if (live_ || (unlimited_ != 0 && searches_.Pending(unlimited_))) searches_.Stop(true);
    if (command == "go") {
        std::vector<std::string> complaints;
        const GoCommand go = ParseGo(rest, &complaints);
        for (const std::string& complaint : complaints)
            Error(complaint);
        const int ticket = searches_.PostSearch([this, go] { Go(go); });
        unlimited_ = go.infinite || go.ponder ? ticket : 0;
        return true;
    }
    if (searches_.Busy())
        searches_.Post([this, command, rest] { Execute(command, rest); });
    else
        Execute(command, rest);
    return true;
}

void Session::Finish(bool all) {
    if (all)
        searches_.StopAll();
    else if (unlimited_ != 0 && searches_.Pending(unlimited_))
        searches_.Stop();
    searches_.Drain();
}

void Session::Execute(const std::string& command, const std::vector<std::string>& words) {
    if (command == "ucinewgame") {
        thinker_.NewGame();
        position_ = StartUciPosition();
        if (online_) game_ = StartOnlineGame(*online_);
    } else if (command == "setoption") {
        SetOption(words);
    } else if (command == "position") {
        SetPosition(words);
    } else {
        Error("unknown command " + Shown(command));
    }
}

void Session::Identify() {
    Say("id name Nullmate " NULLMATE_VERSION);
    Say("id author the Nullmate developers");
    std::string variants = "option name UCI_Variant type combo default ";
    variants += NamesOf(KingMustDie).uci;
    for (const VariantNames& names : AllVariantNames)
        (variants += " var ") += names.uci;
    for (const NamedRules& rules : OnlineRules)
        (variants += " var ") += rules.name;
    Say(variants);
    Say("option name Level type combo default Expert var Easy var Medium var Hard var Expert");
    Say("option name Hash type spin default " + std::to_string(DefaultHash) + " min 1 max " +
        std::to_string(MaxHash));
    Say("option name MultiPV type spin default 1 min 1 max " + std::to_string(MaxMultiPv));
    Say("option name Ponder type check default false");
    Say("option name Move Overhead type spin default " + std::to_string(MoveSafetyMarginMs) +
        " min 0 max " + std::to_string(MaxMoveOverhead));
    Say("option name UCI_LimitStrength type check default false");
    Say("option name UCI_Elo type spin default " + std::to_string(MaxUciElo) + " min " +
        std::to_string(MinUciElo) + " max " + std::to_string(MaxUciElo));
    Say("option name Clear Hash type button");
    Say("option name TablePath type string default <empty>");
    Say("option name Threads type spin default 1 min 1 max " + std::to_string(MaxThreads()));
    Say("uciok");
}

std::optional<bool> CheckValue(const std::string& value) {
    if (AsciiLower(value) == "true") return true;
    if (AsciiLower(value) == "false") return false;
    return std::nullopt;
}

void Session::SetOption(const std::vector<std::string>& words) {
    if (words.empty() || words[0] != "name") return Error("setoption: expected 'name'");
    std::size_t valueAt = 1;
    while (valueAt < words.size() && words[valueAt] != "value")
        ++valueAt;
    const std::string name = AsciiLower(Joined(words, 1, valueAt));
    const std::string value = Joined(words, valueAt + 1, words.size());
    if (name.empty()) return Error("setoption: missing option name");
    if (name == "uci_variant") {
        if (const std::optional<Rules> rules = OnlineRulesNamed(value)) {
            // Names every client knows: their layout needs no announcing.
            online_ = *rules;
            game_ = StartOnlineGame(*rules);
            return;
        }
        const std::optional<int> variant = VariantOfUciName(value);
        if (!variant) return Error("setoption: UCI_Variant has no value " + Shown(value));
        variant_ = *variant;
        online_.reset();
        Say("info string variant " + std::string(NamesOf(variant_).uci) +
            " files 8 ranks 8 pocket 0 template fairy startpos " + WriteFen(InitialFenPosition()));
        return;
    }
    if (name == "level") {
        UciLevel level;
        if (!ParseUciLevel(value, &level))
            return Error("setoption: Level has no value " + Shown(value));
        thinker_.SetLevel(level);
        return;
    }
    if (name == "hash") {
        const std::optional<int> megabytes = NumberIn(value, 1, MaxHash);
        if (!megabytes)
            return Error("setoption: Hash must be 1 to " + std::to_string(MaxHash) + ", got " +
                         Shown(value));
        thinker_.SetHashSize(static_cast<std::size_t>(*megabytes));
        return;
    }
    if (name == "multipv") {
        const std::optional<int> lines = NumberIn(value, 1, MaxMultiPv);
        if (!lines)
            return Error("setoption: MultiPV must be 1 to " + std::to_string(MaxMultiPv) +
                         ", got " + Shown(value));
        thinker_.SetMultiPv(*lines);
        return;
    }
    if (name == "move overhead") {
        const std::optional<int> ms = NumberIn(value, 0, MaxMoveOverhead);
        if (!ms)
            return Error("setoption: Move Overhead must be 0 to " +
                         std::to_string(MaxMoveOverhead) + ", got " + Shown(value));
        thinker_.SetMoveOverhead(*ms);
        return;
    }
    if (name == "uci_elo") {
        const std::optional<int> elo = NumberIn(value, MinUciElo, MaxUciElo);
        if (!elo)
            return Error("setoption: UCI_Elo must be " + std::to_string(MinUciElo) + " to " +
                         std::to_string(MaxUciElo) + ", got " + Shown(value));
        thinker_.SetElo(*elo);
        return;
    }
    if (name == "ponder" || name == "uci_limitstrength") {
        const std::optional<bool> on = CheckValue(value);
        if (!on) return Error("setoption: " + name + " must be true or false, got " + Shown(value));
        // Pondering needs nothing set up: "go ponder" works either way.
        if (name == "uci_limitstrength") thinker_.SetStrengthLimit(*on);
        return;
    }
    if (name == "threads") {
        const std::optional<int> count = NumberIn(value, 1, MaxThreads());
        if (!count)
            return Error("setoption: Threads must be 1 to " + std::to_string(MaxThreads()) +
                         ", got " + Shown(value));
        thinker_.SetThreads(*count);
        return;
    }
    if (name == "clear hash") {
        thinker_.NewGame();
        return;
    }
    if (name == "tablepath") {
        // The folder of the endgame tables; "<empty>", as clients send an empty string: none.
        const bool none = value.empty() || value == "<empty>";
        thinker_.SetTables(none ? nullptr : std::make_shared<const tables::TableSet>(value));
        return;
    }
    Error("setoption: unknown option " + Shown(name));
}

void Session::SetPosition(const std::vector<std::string>& words) {
    // Whatever was wrong, the position is the one this command set up: a later "go" must not
    // answer for the one before, which may have the other side to move.
    if (online_) {
        OnlineGameSetUp setUp = ParseOnlinePosition(words, *online_);
        game_ = std::move(setUp.game);
        if (setUp.error) Error(*setUp.error);
        return;
    }
    UciPositionSetUp setUp = ParseUciPosition(words, variant_);
    position_ = std::move(setUp.position);
    if (setUp.error) Error(*setUp.error);
}

void Session::Go(const GoCommand& go) {
    const UciPosition position = position_;
    const std::optional<Rules> online = online_;
    const OnlineGame game = game_;
    const auto report = [this](const ThinkInfo& found) {
        Say(UciInfoLine(found, thinker_.MultiPv() > 1));
    };
    // The answer in coordinates, "0000" when there is no move to play.
    const auto think = [&](const GoCommand& limits) -> std::string {
        if (online) {
            const auto move = thinker_.ThinkOnline(game, *online, limits, report,
                                                   &searches_.StopFlag());
            return move ? VariantMoveName(*move) : "0000";
        }
        const PackedMove move =
            thinker_.Think(position, variant_, limits, report, &searches_.StopFlag());
        return move == NoMove ? std::string("0000") : CoordinateMove(position.board, move);
    };
    std::string move = think(go);
    if (go.ponder && !searches_.Stopped()) {
        // Pondering ends with "ponderhit" (the search goes on under the real limits, with
        // what it learnt in the table) or with "stop" (its answer is printed).
        searches_.WaitForStop(true);
        if (!searches_.Stopped()) {
            searches_.Resume();
            GoCommand real = go;
            real.ponder = false;
            move = think(real);
        }
    } else if (go.infinite) {
        searches_.WaitForStop(false); // the answer waits for "stop", as the protocol asks
    }
    Say("bestmove " + move);
}

} // namespace

void RunUciSession(std::istream& in, std::ostream& out, const UciSessionOptions& options) {
    // Standard input flushes standard output before each read; here that flush would run on
    // this thread while the searching one writes, and could send an answer twice. Each line
    // is flushed as it is written instead.
    std::ostream* const tied = in.tie(nullptr);
    Session session(out, options.hashMegabytes, options.live);
    bool going = true;
    if (!options.firstLine.empty()) going = session.Handle(options.firstLine);
    for (std::string line; going && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        going = session.Handle(line);
    }
    session.Finish(options.live || !going);
    in.tie(tied);
}

void RunUciSession(std::istream& in, std::ostream& out, std::size_t hashMegabytes) {
    UciSessionOptions options;
    options.hashMegabytes = hashMegabytes;
    RunUciSession(in, out, options);
}
