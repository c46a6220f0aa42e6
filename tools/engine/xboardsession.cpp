#include "tools/engine/xboardsession.h"

#include <atomic>
#include <istream>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "tools/engine/boardparse.h"
#include "tools/engine/onlinegame.h"
#include "tools/engine/searchthread.h"
#include "tools/engine/ucithinker.h"
#include "tools/engine/uciposition.h"

namespace {

constexpr std::size_t HashMegabytes = 16;
// XBoard's own default time control, 40 moves in 5 minutes, until a "level" says otherwise.
constexpr int DefaultBaseMs = 5 * 60 * 1000;
constexpr int DefaultMovesPerSession = 40;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// "level 40 5 0" gives minutes; "level 0 2:30 1" minutes and seconds.
std::optional<int> BaseMs(const std::string& text) {
    const std::size_t colon = text.find(':');
    const auto minutes = NumberIn(text.substr(0, colon));
    const auto seconds = colon == std::string::npos ? 0 : NumberIn(text.substr(colon + 1));
    if (!minutes || !seconds || *minutes < 0 || *seconds < 0) return {};
    return (*minutes * 60 + *seconds) * 1000;
}

class Session {
  public:
    Session(std::ostream& out, bool live) : out_(out), live_(live), thinker_(HashMegabytes) {}

    /// Takes one line; false after "quit". Never waits for a search.
    bool Handle(const std::string& line);
    void Finish(bool all) {
        if (all) searches_.StopAll();
        searches_.Drain();
    }

  private:
    void Say(const std::string& line) {
        std::lock_guard<std::mutex> hold(outLock_);
        out_ << line << std::endl;
    }
    /// Runs `job` after whatever the search thread has to do first.
    void Later(std::function<void()> job) { searches_.Post(std::move(job)); }
    /// Drops the move being thought about: the game it was for has changed.
    void Interrupt() {
        ++game_;
        searches_.Stop();
    }

    // On the search thread.
    void Execute(const std::string& command, const std::vector<std::string>& words);
    void NewGame();
    void UserMove(const std::string& text);
    void SetBoard(const std::string& fen);
    void TakeBack(int plies);
    void Think(int game);
    void Play(PackedMove move);
    void PlayOnlineMove(const VariantMove& move);
    /// Announces the result when the game has ended; true then.
    bool AnnounceEnd();
    int SideToMove() const { return online_ ? onlineGame_.position.sideToMove : position_.side; }
    /// Plies played since the start or the last "setboard".
    std::size_t Plies() const { return online_ ? onlineBefore_.size() : before_.size(); }

    std::ostream& out_;
    std::mutex outLock_;
    const bool live_; ///< a client process, not a script: see RunXboardSession

    // Used on the search thread only.
    UciThinker thinker_;
    int variant_ = KingMustDie;
    UciPosition position_ = StartUciPosition();
    std::vector<UciPosition> before_; ///< the positions before each move, for undo
    std::optional<Rules> online_;     ///< the rules of an online game, when one is played
    OnlineGame onlineGame_;           ///< its position, when one is played
    std::vector<OnlineGame> onlineBefore_;
    int engineSide_ = Side1;
    bool force_ = false;
    bool post_ = false;
    int ownMs_ = DefaultBaseMs, otherMs_ = DefaultBaseMs;
    int incrementMs_ = 0, movesPerSession_ = DefaultMovesPerSession;
    int secondsPerMove_ = 0, depth_ = 0;
    bool announced_ = false; ///< the end of the game in position_ has been announced

    std::atomic<int> game_{0}; ///< raised by every command that spoils a move being thought of
    SearchThread searches_;    // last: its jobs use everything above
};

bool Session::Handle(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (command == "quit") {
        ++game_;
        searches_.StopAll();
        return false;
    }
    if (command == "?") {
        searches_.Stop(); // the move found so far is played
        return true;
    }
    if (command == "protover") {
        std::string variants;
        for (const XboardVariant& v : XboardVariants) {
            if (!variants.empty()) variants += ',';
            variants += v.name;
        }
        Say("feature variants=\"" + variants +
            "\" setboard=1 usermove=1 ping=1 sigint=0 sigterm=0 colors=0 san=0 "
            "myname=\"Nullmate " NULLMATE_VERSION "\" done=1");
        return true;
    }
    // Announcements the engine has no use for: who the opponent is, random play, pondering
    // (off, which is what this engine does).
    for (const char* ignored : {"xboard", "accepted", "rejected", "random", "computer", "name",
                                "easy", "hard", "ics", ".", "hint", "bk", "draw"})
        if (command == ignored) return true;
    // Each of these changes the game a move may be being thought of for.
    const bool moving = command == "usermove" || command == "go";
 if (live_ && (moving || command == "new" || command == "force" || command == "variant" ||
        command == "setboard" || command == "undo" || command == "remove" ||
        command == "result"))
        Interrupt();
    Later([this, command, rest] { Execute(command, rest); });
    // Thinking is queued with the move, so that a "ping" after it is answered after the reply.
    if (moving) {
        const int game = game_;
        searches_.PostSearch([this, game] {
            if (game == game_ && !force_ && SideToMove() == engineSide_ && !AnnounceEnd())
                Think(game);
        });
    }
    return true;
}

void Session::Execute(const std::string& command, const std::vector<std::string>& words) {
    const std::string arg = words.empty() ? "" : words[0];
    if (command == "new") {
        NewGame();
    } else if (command == "variant") {
        for (const XboardVariant& v : XboardVariants)
            if (v.name == arg) {
                variant_ = v.variant;
                if (v.online) {
                    online_ = v.rules;
                    onlineGame_ = StartOnlineGame(v.rules);
                    onlineBefore_.clear();
                    announced_ = false;
                    if (!v.ownSetup) return;
                    // XBoard's Suicide moves as antichess does; the piece count is ours.
                    return Say("setup (PNBRQ..............Kpnbrq..............k) 8x8+0_suicide " +
                               WriteVariantFen(onlineGame_.position));
                }
                // XBoard asks a variant of the engine's own for its board: chess's men and
                // layout on 8x8, under rules it leaves to the engine ("fairy").
                return Say("setup (PNBRQ..............Kpnbrq..............k) 8x8+0_fairy " +
                           WriteFen(InitialFenPosition()));
            }
        Say("Error (unknown variant): " + arg);
    } else if (command == "force" || command == "result") {
        force_ = true;
    } else if (command == "go") {
        force_ = false;
        engineSide_ = SideToMove();
    } else if (command == "usermove") {
        UserMove(arg);
    } else if (command == "setboard") {
        std::string fen;
        for (const std::string& w : words)
            fen += (fen.empty() ? "" : " ") + w;
        SetBoard(fen);
    } else if (command == "undo" || command == "remove") {
        TakeBack(command == "undo" ? 1 : 2);
    } else if (command == "time" || command == "otim") {
        if (const auto cs = NumberIn(arg)) (command == "time" ? ownMs_ : otherMs_) = *cs * 10;
    } else if (command == "level") {
        const auto moves = words.size() == 3 ? NumberIn(words[0]) : std::nullopt;
        const auto base = words.size() == 3 ? BaseMs(words[1]) : std::nullopt;
        const auto increment = words.size() == 3 ? NumberIn(words[2]) : std::nullopt;
        if (!moves || !base || !increment) return Say("Error (bad level): " + arg);
        movesPerSession_ = *moves;
        ownMs_ = otherMs_ = *base;
        incrementMs_ = *increment * 1000;
        secondsPerMove_ = 0;
    } else if (command == "st" || command == "sd") {
        const auto n = NumberIn(arg);
        if (!n || *n < 0) return Say("Error (bad number): " + arg);
        (command == "st" ? secondsPerMove_ : depth_) = *n;
    } else if (command == "post" || command == "nopost") {
        post_ = command == "post";
    } else if (command == "ping") {
        Say("pong " + arg); // after every command before it, the engine's move included
    } else {
        Say("Error (unknown command): " + command);
    }
}

void Session::NewGame() {
    announced_ = false;
    variant_ = KingMustDie;
    position_ = StartUciPosition();
    before_.clear();
    online_.reset();
    onlineBefore_.clear();
    engineSide_ = Side1;
    force_ = false;
    secondsPerMove_ = depth_ = 0;
    thinker_.NewGame();
}

void Session::UserMove(const std::string& text) {
    if (online_) {
        const auto move = OnlineGameEnd(onlineGame_, *online_).Over()
                              ? std::nullopt
                              : ParseVariantMove(onlineGame_.position, *online_, text);
        if (!move) return Say("Illegal move: " + text);
        PlayOnlineMove(*move);
        AnnounceEnd();
        return;
    }
    const auto move = VerdictOf(position_.board, position_.side, variant_) == NoSide
                          ? ParseMove(position_.board, position_.side, text)
                          : std::nullopt;
    if (!move) return Say("Illegal move: " + text);
    Play(*move);
    AnnounceEnd();
}

void Session::SetBoard(const std::string& fen) {
    if (online_) {
        const auto read = ReadVariantFen(fen);
        if (const auto* why = std::get_if<std::string>(&read))
            return Say("tellusererror Illegal position: " + *why);
        onlineGame_ = OnlineGame{std::get<VariantPosition>(read), {}};
        if (!online_->castling) onlineGame_.position.castling = 0;
        onlineBefore_.clear();
        announced_ = false;
        return;
    }
    const auto read = ReadFen(fen);
    if (const auto* why = std::get_if<std::string>(&read))
        return Say("tellusererror Illegal position: " + *why);
    const FenPosition& start = std::get<FenPosition>(read);
    position_ = UciPosition{start.board, start.sideToMove, {}};
    before_.clear();
    announced_ = false;
}

void Session::TakeBack(int plies) {
    announced_ = false;
    for (int k = 0; online_ && k < plies && !onlineBefore_.empty(); ++k) {
        onlineGame_ = onlineBefore_.back();
        onlineBefore_.pop_back();
    }
    for (int k = 0; !online_ && k < plies && !before_.empty(); ++k) {
        position_ = before_.back();
        before_.pop_back();
    }
}

void Session::Think(int game) {
    GoCommand go;
    go.depth = depth_;
    if (secondsPerMove_ > 0) {
        go.movetime = secondsPerMove_ * 1000;
    } else {
        // XBoard's clocks are the engine's and the opponent's; UCI's, White's and Black's.
        const bool white = engineSide_ == Side2;
        (white ? go.wtime : go.btime) = ownMs_;
        (white ? go.btime : go.wtime) = otherMs_;
        (white ? go.winc : go.binc) = incrementMs_;
        if (movesPerSession_ > 0)
            go.movestogo =
                movesPerSession_ - static_cast<int>(Plies() / 2) % movesPerSession_;
    }
    const UciPosition position = position_;
    const auto report = [this, position](const ThinkInfo& found) {
        if (!post_ || found.multipv != 1) return;
        // Thinking output: ply, score in centipawns, time in centiseconds, nodes, the line. A
        // proven win in N moves is 100000 + N and a loss -100000 - N, as XBoard reads mates.
        const int score = found.mateIn > 0   ? 100000 + found.mateIn
                          : found.mateIn < 0 ? -100000 + found.mateIn
                                             : found.score;
        Say(std::to_string(found.depth) + ' ' + std::to_string(score) + ' ' +
            std::to_string(found.milliseconds / 10) + ' ' + std::to_string(found.nodes) + ' ' +
            found.pv);
    };
    if (online_) {
        const OnlineGame played = onlineGame_;
        const auto move =
            thinker_.ThinkOnline(played, *online_, go, report, &searches_.StopFlag());
        if (game != game_ || !move) return; // the game changed under the search
        Say("move " + VariantMoveName(*move));
        PlayOnlineMove(*move);
        AnnounceEnd();
        return;
    }
    const PackedMove move = thinker_.Think(position, variant_, go, report, &searches_.StopFlag());
    if (game != game_ || move == NoMove) return; // the game changed under the search
    Say("move " + CoordinateMove(position.board, move));
    Play(move);
    AnnounceEnd();
}

void Session::Play(PackedMove move) {
    announced_ = false;
    before_.push_back(position_);
    position_.history.push_back(position_.board);
    ApplyMove(&position_.board, move);
    position_.side = OpponentOf(position_.side);
}

void Session::PlayOnlineMove(const VariantMove& move) {
    announced_ = false;
    onlineBefore_.push_back(onlineGame_);
    PlayOnline(&onlineGame_, move);
}

bool Session::AnnounceEnd() {
    if (online_) {
        const GameEnd end = OnlineGameEnd(onlineGame_, *online_);
        if (!end.Over()) return false;
        if (announced_) return true;
        announced_ = true;
        if (!end.draw) Say(end.winner == Side2 ? "1-0 {White wins}" : "0-1 {Black wins}");
        else if (end.reason == EndReason::Repetition) Say("1/2-1/2 {Draw by repetition}");
        else if (end.reason == EndReason::FiftyMoves) Say("1/2-1/2 {Draw by the fifty-move rule}");
        else Say("1/2-1/2 {Draw}");
        return true;
    }
    const int winner = VerdictOf(position_.board, position_.side, variant_);
    if (winner == NoSide) return false;
    if (announced_) return true;
    announced_ = true;
    Say(winner == Side2 ? "1-0 {White wins}" : "0-1 {Black wins}");
    return true;
}

} // namespace

void RunXboardSession(std::istream& in, std::ostream& out, bool stopAtEnd,
                      const std::string& firstLine) {
    std::ostream* const tied = in.tie(nullptr); // as in the UCI session: each line is flushed
    Session session(out, stopAtEnd);
    bool going = firstLine.empty() || session.Handle(firstLine);
    for (std::string line; going && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        going = session.Handle(line);
    }
    session.Finish(stopAtEnd || !going);
    in.tie(tied);
}
