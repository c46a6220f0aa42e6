// A game session with a listener that records what it is asked to do and a computer player
// whose moves the test chooses, for scenarios without a window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session/computerplayer.h"
#include "session/gamesession.h"
#include "session/sessionlistener.h"

/// Records every request: "show", "box:You won!", "wait", "pause:200", "ticks:100", "stop".
class RecordingListener : public SessionListener {
  public:
    void ShowNow(Changes) override { events.push_back("show"); }
    void AnnounceFinishedGame(const std::string& text) override {
        events.push_back("box:" + text);
        boxes.push_back(text);
    }
    void BeginWait() override { events.push_back("wait"); }
    void EndWait() override {}
    void Pause(int ms) override { events.push_back("pause:" + std::to_string(ms)); }
    void StartTicks(int ms) override { events.push_back("ticks:" + std::to_string(ms)); }
    void StopTicks() override {}
    void Changed(Changes changes) override { changed.push_back(changes); }
    int ChoosePromotion(KindSet choices, int) override {
        events.push_back("promotion");
        offered = choices;
        return promotionAnswer;
    }

    std::vector<std::string> events;
    KindSet offered = 0;         ///< what the last promotion question offered
    int promotionAnswer = Queen; ///< the player's answer to it
    std::vector<std::string> boxes;
    std::vector<Changes> changed; ///< what came back outside a command
};

/// Thinks until the test answers for it.
class ManualComputer : public ComputerPlayer {
  public:
    void Think(const Board& board, int side, int variant,
               std::function<void(PackedMove)> done) override;
    void ThinkOnline(const VariantPosition& position, const Rules& rules,
                     std::vector<PositionKey> earlier,
                     std::function<void(std::optional<VariantMove>)> done) override;
    void Stop() override {
        done_ = nullptr;
        onlineDone_ = nullptr;
    }
    bool IsThinking() const override {
        return static_cast<bool>(done_) || static_cast<bool>(onlineDone_);
    }

    /// Plays `san` for the side it thinks about, as if its search had chosen it.
    void Answer(const std::string& san);
    /// The same in an online game, the move in long algebraic notation ("e7e8n").
    void AnswerOnline(const std::string& lan);

    Board board{};
    int side = 0;
    int variant = -1;
    int thoughts = 0;
    VariantPosition onlinePosition{};
    Rules onlineRules{};
    std::vector<PositionKey> onlineEarlier;

  private:
    std::function<void(PackedMove)> done_;
    std::function<void(std::optional<VariantMove>)> onlineDone_;
};

// Public, so that the steps of a scenario table can drive it.
class SessionTest : public testing::Test {
  public:
    SessionTest();
    ~SessionTest() override;

    /// The player's move in SAN, made by its two clicks.
    void Play(const std::string& san);
    /// The game's moves in SAN, from its start.
    std::vector<std::string> Sans() const;

    RecordingListener listener;
    ManualComputer computer;
    GameSession session{listener};
};
