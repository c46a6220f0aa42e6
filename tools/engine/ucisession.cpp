#include "tools/engine/ucisession.h"

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <istream>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/notation/asciicase.h"
#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/notation/variantnames.h"
#include "engine/rules/settings.h"
#include "tools/engine/boardparse.h"
#include "tools/engine/ucigo.h"
#include "tools/engine/uciposition.h"
#include "tools/engine/ucithinker.h"

namespace {

constexpr int DefaultHash = 16;
constexpr int MaxHash = 4096;
constexpr int MaxMultiPv = 5;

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

// The whole of `text` as a number from `low` to `high`.
std::optional<int> NumberIn(const std::string& text, int low, int high) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < low ||
        n > high)
        return std::nullopt;
    return n;
}

class Session {
  public:
    Session(std::ostream& out, std::size_t hashMegabytes) : out_(out), thinker_(hashMegabytes) {}
    ~Session() { FinishSearch(); }

    /// Waits for a running search as at the end of the input.
    void Finish() { FinishSearch(); }
    /// Carries out one line; false after "quit".
    bool Handle(const std::string& line);

  private:
    void Say(const std::string& line);
    void Error(const std::string& what) { Say("info string error " + what); }

    void Identify();
    void SetOption(const std::vector<std::string>& words);
    void SetPosition(const std::vector<std::string>& words);
    void Go(const std::vector<std::string>& words);
    /// Ends a running search at once; its answer is printed before this returns.
    void StopSearch();
    /// Waits for a running search to end by its limits; stops one that has none.
    void FinishSearch();

    std::ostream& out_;
    std::mutex outLock_;

    UciThinker thinker_;
    int variant_ = KingMustDie;
    UciPosition position_ = StartUciPosition();

    std::thread worker_;
    std::mutex stateLock_;
    std::condition_variable changed_;
    bool infinite_ = false; ///< the running search answers only after "stop"
    bool stopRequested_ = false;
    bool searchDone_ = false;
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
    if (command == "quit") {
        StopSearch();
        return false;
    }
    if (command == "stop") {
        StopSearch();
        return true;
    }
    if (command == "debug" || command == "ponderhit") return true;
    // Anything else would change what a running search works on. A client should not send it
    // before the answer; when one does, a limited search is given its answer first.
    FinishSearch();
    if (command == "uci") {
        Identify();
    } else if (command == "ucinewgame") {
        thinker_.NewGame();
        position_ = StartUciPosition();
    } else if (command == "setoption") {
        SetOption(rest);
    } else if (command == "position") {
        SetPosition(rest);
    } else if (command == "go") {
        Go(rest);
    } else {
        Error("unknown command " + Shown(command));
    }
    return true;
}

void Session::Identify() {
    Say("id name Nullmate");
    Say("id author the Nullmate developers");
    std::string variants = "option name UCI_Variant type combo default ";
    variants += NamesOf(KingMustDie).uci;
    for (const VariantNames& names : AllVariantNames)
        (variants += " var ") += names.uci;
    Say(variants);
    Say("option name Level type combo default Expert var Easy var Medium var Hard var Expert");
    Say("option name Hash type spin default " + std::to_string(DefaultHash) + " min 1 max " +
        std::to_string(MaxHash));
    Say("option name MultiPV type spin default 1 min 1 max " + std::to_string(MaxMultiPv));
    Say("uciok");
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
        const std::optional<int> variant = VariantOfUciName(value);
        if (!variant) return Error("setoption: UCI_Variant has no value " + Shown(value));
        variant_ = *variant;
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
    Error("setoption: unknown option " + Shown(name));
}

void Session::SetPosition(const std::vector<std::string>& words) {
    // Whatever was wrong, the position is the one this command set up: a later "go" must not
    // answer for the one before, which may have the other side to move.
    UciPositionSetUp setUp = ParseUciPosition(words, variant_);
    position_ = std::move(setUp.position);
    if (setUp.error) Error(*setUp.error);
}

void Session::Go(const std::vector<std::string>& words) {
    auto parsed = ParseGo(words);
    if (auto* why = std::get_if<std::string>(&parsed)) return Error(*why);
    const GoCommand go = std::get<GoCommand>(parsed);
    {
        std::lock_guard<std::mutex> hold(stateLock_);
        stopRequested_ = false;
        searchDone_ = false;
        infinite_ = go.infinite;
    }
    worker_ = std::thread([this, go, position = position_, variant = variant_] {
        const PackedMove move =
            thinker_.Think(position, variant, go, [this](const std::string& line) { Say(line); });
        std::unique_lock<std::mutex> hold(stateLock_);
        // Under "infinite" the answer waits for "stop", as the protocol asks.
        if (go.infinite) changed_.wait(hold, [this] { return stopRequested_; });
        Say("bestmove " +
            (move == NoMove ? std::string("0000") : CoordinateMove(position.board, move)));
        searchDone_ = true;
        changed_.notify_all();
    });
}

void Session::StopSearch() {
    if (!worker_.joinable()) return;
    std::unique_lock<std::mutex> hold(stateLock_);
    stopRequested_ = true;
    changed_.notify_all();
    // A stop that arrives before the search has begun could be lost, so it is repeated until
    // the worker is done.
    while (!searchDone_) {
        thinker_.Stop();
        changed_.wait_for(hold, std::chrono::milliseconds(2));
    }
    hold.unlock();
    worker_.join();
}

void Session::FinishSearch() {
    if (!worker_.joinable()) return;
    if (infinite_) return StopSearch();
    worker_.join();
}

} // namespace

void RunUciSession(std::istream& in, std::ostream& out, std::size_t hashMegabytes) {
    // Standard input flushes standard output before each read; here that flush would run on
    // this thread while the searching one writes, and could send an answer twice. Each line
    // is flushed as it is written instead.
    std::ostream* const tied = in.tie(nullptr);
    Session session(out, hashMegabytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!session.Handle(line)) break;
    }
    session.Finish();
    in.tie(tied);
}
