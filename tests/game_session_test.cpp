// Game sessions against the real binary: the engine's replies and first moves, force mode,
// refused moves and positions, the end of the game seen by the engine (mate, stalemate,
// repetition, the fifty-move rule, insufficient material, resignation). Every move the
// engine plays is replayed on the in-process board and must be legal there; the in-process
// loop is used where the engine's state must be inspected.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>

#include "xboard/xboard.h"
#include "moves/moves.h"
#include "search/search.h"
#include "tests/game_replay.h"
#include "tests/session.h"
#include "tests/helpers.h"

namespace {

// Plenty of time per move, so that the depth alone decides what is played.
std::string at_depth(int depth) { return "st 600\nsd " + std::to_string(depth) + "\n"; }

bool contains(const std::string& output, const char* text) {
    return output.find(text) != std::string::npos;
}

// Every line of the output that is neither empty, nor a move, nor a thinking line (which
// alone ends in a bracket).
std::vector<std::string> announcements(const std::string& output) {
    std::vector<std::string> result;
    for (const std::string& line : output_lines(output)) {
        if (line.empty() || line.rfind("move ", 0) == 0 || line.back() == ']') continue;
        result.push_back(line);
    }
    return result;
}

TEST(GameSession, EngineRepliesToE2e4AfterNew) {
    auto r = run_binary_session("xboard\nnew\n" + at_depth(4) + "usermove e2e4\nquit\n");
    EXPECT_EQ(r.status, 0);
    auto lines = output_lines(r.output);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "");
    ASSERT_EQ(lines.back().rfind("move ", 0), 0u) << r.output;  // thinking first, then the move
    auto moves = engine_moves(r.output);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(first_illegal(START_FEN, {"e2e4", moves[0]}), -1) << moves[0];
}

TEST(GameSession, WithoutTimeControlTheEngineStillMoves) {
    // No "level" or "st": the budget is nothing and the search stops at its first clock
    // test; the engine plays all the same and never resigns for want of time.
    auto r = run_binary_session("xboard\nnew\nusermove e2e4\nquit\n");
    auto moves = engine_moves(r.output);
    ASSERT_EQ(moves.size(), 1u) << r.output;
    EXPECT_EQ(first_illegal(START_FEN, {"e2e4", moves[0]}), -1) << moves[0];
    EXPECT_FALSE(contains(r.output, "resign"));
}

TEST(GameSession, GoPlaysWhite) {
    const std::string input = "xboard\nnew\n" + at_depth(3) + "go\nquit\n";
    auto r = run_binary_session(input);
    auto moves = engine_moves(r.output);
    ASSERT_EQ(moves.size(), 1u) << r.output;
    EXPECT_EQ(first_illegal(START_FEN, {moves[0]}), -1) << moves[0];

    run_in_process_session(input);
    EXPECT_EQ(engine_state.engine_side, WHITE);
    EXPECT_EQ(side_to_move, BLACK);
}

// The clock the engine plays by is the one the interface sends with "time"; only without
// one does "go" start a full control.
TEST(GameSession, TheEngineKeepsTheInterfaceClock) {
    // "time" before the opponent's move is the engine's clock (black), not white's.
    auto r = run_in_process_session("xboard\nnew\nlevel 40 2 0\nsd 2\ntime 30000\notim 9000\n"
                                    "usermove e2e4\nquit\n");
    ASSERT_EQ(engine_moves(r.output).size(), 1u);
    EXPECT_EQ(time_control.moves_left[BLACK], 39);
    EXPECT_GT(time_control.time_left_ms[BLACK], 290000);
    EXPECT_EQ(time_control.time_left_ms[WHITE], 120000);

    // "time" then "go": the engine starts from the clock it was sent.
    r = run_in_process_session("xboard\nnew\nlevel 40 2 0\nsd 2\nforce\ntime 30000\ngo\nquit\n");
    ASSERT_EQ(engine_moves(r.output).size(), 1u);
    EXPECT_EQ(time_control.moves_left[WHITE], 39);
    EXPECT_GT(time_control.time_left_ms[WHITE], 290000);

    // "go" with no "time" since "new" or "level": a full control.
    for (const char* input : {"xboard\nlevel 40 2 0\nforce\ntime 30000\nnew\nsd 2\ngo\nquit\n",
                              "xboard\nnew\nforce\ntime 30000\nlevel 40 2 0\nsd 2\ngo\nquit\n"}) {
        r = run_in_process_session(input);
        ASSERT_EQ(engine_moves(r.output).size(), 1u) << input;
        EXPECT_EQ(time_control.moves_left[WHITE], 39) << input;
        EXPECT_LE(time_control.time_left_ms[WHITE], 120000) << input;
    }
}

// Late in a sudden-death game the engine still spends 2.5% of its clock (less the reserve
// of 400 ms) on a move.
TEST(GameSession, SuddenDeathBudgetLateInAGame) {
    std::string input = "xboard\nnew\nlevel 0 1 0\nforce\n";
    for (int i = 0; i < 25; ++i) input += "usermove g1f3\nusermove g8f6\nusermove f3g1\nusermove f6g8\n";
    run_in_process_session(input + "time 2000\n");
    ASSERT_EQ(game_move_count, 100);
    EXPECT_EQ(time_budget(WHITE), 490);
}

TEST(GameSession, ForceModeIsSilent) {
    const std::string input = "xboard\nnew\nforce\nusermove e2e4\nusermove e7e5\nquit\n";
    EXPECT_EQ(run_binary_session(input).output, "\n");
    run_in_process_session(input);
    EXPECT_EQ(game_move_count, 2);
    EXPECT_EQ(side_to_move, WHITE);
    EXPECT_EQ(board.mailbox[sq("e4")], PAWN);
    EXPECT_EQ(board.mailbox[sq("e5")], PAWN);
    EXPECT_EQ(board.mailbox[sq("e2")], NO_PIECE);
}

struct Refusals {
    const char* fen;
    std::vector<std::string> moves;
};

// Refused moves in several positions: each answered with the illegal-move line and the
// text as received, and the position exactly as it was.
TEST(GameSession, IllegalMovesAreRefusedAndChangeNothing) {
    const Refusals cases[] = {
        // No man on the square, the opponent's man, the own man on the target, a bad
        // promotion letter; then moves no man can make (a pawn three squares, a knight
        // straight, blocked queen and bishop, castling through men), a promotion letter on
        // a move that promotes nothing, and texts that are no move at all.
        {START_FEN,
         {"e3e4", "e7e5", "e1e2", "e2e4k", "e2e5", "g1g3", "d1d3", "f1c4", "e1g1", "e2e4q",
          "", "e2", "e2e", "e2e4e2e4e2e4", "e2e4xxxxxxx", "E2E4", "e2e9"}},
        // The pinned bishop may not leave the file.
        {"4k3/4r3/8/8/8/8/4B3/4K3 w - -", {"e2d3", "e2f1"}},
        // The king may not step onto an attacked square.
        {"4k3/8/8/8/8/8/3r4/4K3 w - -", {"e1e2", "e1d1", "e1f2"}},
        // Castling through check, out of check and into check.
        {"4kr2/8/8/8/8/8/8/R3K2R w KQ -", {"e1g1"}},
        {"4k3/4r3/8/8/8/8/8/R3K2R w KQ -", {"e1g1", "e1c1"}},
        {"4k1r1/8/8/8/8/8/8/R3K2R w KQ -", {"e1g1"}},
        // Castling without the right.
        {"4k3/8/8/8/8/8/8/R3K2R w - -", {"e1g1", "e1c1"}},
        // A pawn reaching the last rank needs its letter.
        {"4k3/P7/8/8/8/8/8/4K3 w - -", {"a7a8"}},
        // Capturing the king is refused.
        {"4k3/8/8/8/8/8/8/4R1K1 w - -", {"e1e8"}},
        // Black to move: a white man, a pawn three squares, castling through men.
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", {"e4e5", "d7d4", "e8g8"}},
    };
    for (const Refusals& c : cases) {
        const std::string start = std::string("xboard\nnew\nforce\nsetboard ") + c.fen + "\n";
        std::string expected = "\n";
        for (const std::string& m : c.moves) expected += "Illegal move: " + m + "\n";
        EXPECT_EQ(run_binary_session(start + usermoves(c.moves) + "quit\n").output, expected)
            << c.fen;

        run_in_process_session(start);
        const Board before = board;
        const int32_t side = side_to_move, mat = material;
        run_in_process_session(start + usermoves(c.moves));
        // Everything but the scratch entries of the search plies (a refused move that was
        // made and taken back has written entry 1).
        EXPECT_EQ(std::memcmp(&board, &before, offsetof(Board, history) + sizeof(HistoryEntry)), 0)
            << c.fen;
        EXPECT_EQ(side_to_move, side);
        EXPECT_EQ(material, mat);
        EXPECT_EQ(game_move_count, 0);
    }
    // "usermove" with no word at all.
    EXPECT_EQ(run_binary_session("xboard\nnew\nforce\nusermove\nusermove   \nquit\n").output,
              "\nIllegal move: \nIllegal move: \n");
}

TEST(GameSession, GeneratedMovesAreAccepted) {
    // En passant (standard FEN form), queen-side castling while the king-side path is
    // attacked, and an under-promotion: each is played as the generators list it.
    struct Case {
        const char* fen;
        const char* move;
        const char* empty;   // a square the move leaves empty
        const char* target;  // a square the move fills
        int piece;           // the kind that stands there afterwards
    };
    const Case cases[] = {
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5d6", "d5", "d6", PAWN},
        {"4kr2/8/8/8/8/8/8/R3K2R w KQ -", "e1c1", "a1", "d1", ROOK},
        {"4k3/P7/8/8/8/8/8/4K3 w - -", "a7a8n", "a7", "a8", KNIGHT},
    };
    for (const Case& c : cases) {
        auto r = run_in_process_session(std::string("xboard\nnew\nforce\nsetboard ") + c.fen +
                                        "\nusermove " + c.move + "\n");
        EXPECT_EQ(r.output, "\n") << c.move;
        EXPECT_EQ(game_move_count, 1) << c.move;
        EXPECT_EQ(board.mailbox[sq(c.empty)], NO_PIECE) << c.move;
        EXPECT_EQ(board.mailbox[sq(c.target)], c.piece) << c.move;
        EXPECT_TRUE(check_position()) << c.move;
    }
}

TEST(GameSession, RefusedSetboardAndRecovery) {
    auto r = run_binary_session("xboard\nnew\nsetboard xyz\ngo\nusermove e2e4\nping 1\nnew\n" +
                                at_depth(2) + "usermove e2e4\nquit\n");
    auto lines = output_lines(r.output);
    ASSERT_GE(lines.size(), 5u) << r.output;
    EXPECT_EQ(lines[1], "tellusererror Illegal position!!");
    EXPECT_EQ(lines[2], "Illegal move: e2e4");
    EXPECT_EQ(lines[3], "pong 1");
    auto moves = engine_moves(r.output);
    ASSERT_EQ(moves.size(), 1u) << r.output;
    EXPECT_EQ(first_illegal(START_FEN, {"e2e4", moves[0]}), -1) << moves[0];

    // A refused "setboard" after an accepted one: still nothing is played or accepted.
    r = run_binary_session(
        "xboard\nnew\nsetboard 4k3/8/8/8/8/8/8/R3K3 b - -\nsetboard 4k3/8/8/8/8/8/8/R3K3 b - z9\n"
        "go\nusermove e8e7\nping 2\nquit\n");
    EXPECT_EQ(r.output, "\ntellusererror Illegal position!!\nIllegal move: e8e7\npong 2\n");

    // Before any "new" there is no position: "go" and "usermove" do nothing.
    EXPECT_EQ(run_binary_session("xboard\ngo\nusermove e2e4\nping 3\nquit\n").output,
              "\nIllegal move: e2e4\npong 3\n");
    // An accepted "setboard" leaves the engine waiting, even with its former side to move.
    EXPECT_EQ(run_binary_session("xboard\nnew\nsetboard "
                                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3\n"
                                 "ping 4\nquit\n")
                  .output,
              "\npong 4\n");
}

// The engine to move without a legal move announces the result and plays none; its own
// mating move is announced by nothing.
TEST(GameSession, MateAndStalemate) {
    struct Case {
        const char* fen;
        const char* result;
    };
    const Case cases[] = {
        {"k7/1Q6/1K6/8/8/8/8/8 b - -", "1-0 {Black mated}"},
        {"8/8/8/8/8/1k6/1q6/K7 w - -", "0-1 {White mated}"},
        {"k7/8/1Q6/8/8/8/8/7K b - -", "1/2-1/2 {Stalemate}"},
    };
    for (const Case& c : cases) {
        auto r = run_binary_session(std::string("xboard\nnew\nsetboard ") + c.fen +
                                    "\ngo\nping 1\nquit\n");
        EXPECT_EQ(r.output, std::string("\n") + c.result + "\npong 1\n") << c.fen;
    }
    auto r = run_binary_session("xboard\nnew\n" + at_depth(3) +
                                "setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - -\ngo\nping 1\nquit\n");
    EXPECT_EQ(engine_moves(r.output), std::vector<std::string>{"a1a8"});
    EXPECT_EQ(announcements(r.output), std::vector<std::string>{"pong 1"});
}

TEST(GameSession, SingleLegalMoveIsPlayedWithoutThinking) {
    const std::string input = "xboard\nnew\nlevel 40 5 0\nsetboard k1B5/8/8/8/8/8/8/1R5K b - -\ngo\nquit\n";
    EXPECT_EQ(run_binary_session(input).output, "\nmove a8a7\n");  // "post" is on after "new"
    run_in_process_session(input);
    EXPECT_EQ(time_control.moves_left[BLACK], 39);  // the clock is kept all the same
}

// The black king in the corner has one legal move each turn (a8a7, a7a8), so the engine's
// moves are known; white shuffles its king.
constexpr const char* CORNER_WHITE = "k1B5/8/8/8/8/8/8/1R5K w - -";
constexpr const char* CORNER_BLACK = "k1B5/8/8/8/8/8/8/1R5K b - -";

TEST(GameSession, RepetitionByTheEnginesMove) {
    // The start position comes back after the engine's fourth move for the third time.
    auto r = run_binary_session(std::string("xboard\nnew\nforce\nsetboard ") + CORNER_WHITE +
                                "\nusermove h1g1\ngo\n" +
                                usermoves({"g1h1", "h1g1", "g1h1", "h1g1"}) + "ping 1\nquit\n");
    EXPECT_EQ(r.output,
              "\nmove a8a7\nmove a7a8\nmove a8a7\nmove a7a8\n1/2-1/2 {Draw by repetition}\n"
              "pong 1\n");  // and the engine follows only: h1g1 is answered by nothing
    EXPECT_EQ(first_illegal(CORNER_WHITE, {"h1g1", "a8a7", "g1h1", "a7a8", "h1g1", "a8a7",
                                           "g1h1", "a7a8", "h1g1"}),
              -1);
}

TEST(GameSession, RepetitionBeforeTheEnginesMove) {
    // The opponent's move brings the engine's position back for the third time.
    auto r = run_binary_session(std::string("xboard\nnew\nsetboard ") + CORNER_BLACK + "\ngo\n" +
                                usermoves({"h1g1", "g1h1", "h1g1", "g1h1"}) + "ping 1\nquit\n");
    EXPECT_EQ(r.output,
              "\nmove a8a7\nmove a7a8\nmove a8a7\nmove a7a8\n1/2-1/2 {Draw by repetinion}\n"
              "pong 1\n");

    // The same when the engine, playing white with many moves, is asked to move there.
    r = run_binary_session(std::string("xboard\nnew\n") + at_depth(2) + "force\nsetboard " +
                           CORNER_WHITE + "\n" +
                           usermoves({"h1g1", "a8a7", "g1h1", "a7a8", "h1g1", "a8a7", "g1h1",
                                      "a7a8"}) +
                           "go\nping 1\nquit\n");
    EXPECT_EQ(r.output, "\n1/2-1/2 {Draw by repetinion}\npong 1\n");
}

// A king triangle against a king shuffle: the square count reaches 2 though the position
// stood on the board only once before, so no draw is claimed.
TEST(GameSession, KingTriangleIsNoRepetition) {
    const std::vector<std::string> white = {"e1d1", "d1d2", "d2e1", "e1d1", "d1d2", "d2e1",
                                            "e1d1", "d1d2", "d2e1"};
    const std::vector<std::string> black = {"h8g8", "g8h8", "h8g8", "g8h8", "h8g8", "g8h8",
                                            "h8g8", "g8h8", "h8g8"};
    std::vector<std::string> game;
    for (size_t i = 0; i < white.size(); ++i) {
        game.push_back(white[i]);
        game.push_back(black[i]);
    }
    // In the king-triangle game the count is 2 after the twelfth move with only one earlier
    // occurrence; confirm it, so that the sessions below really meet a misleading count.
    const char* open = "7k/8/8/8/8/8/8/R3K3 w - -";
    ASSERT_TRUE(setup(open));
    for (size_t i = 0; i < 12; ++i) ASSERT_TRUE(play_legal(game[i])) << game[i];
    EXPECT_EQ(repetition_count(0), 2);

    // That game played to the twelfth move, then the engine to move: it plays on.
    auto r = run_binary_session(std::string("xboard\nnew\n") + at_depth(2) + "force\nsetboard " +
                                open + "\n" +
                                usermoves(std::vector<std::string>(game.begin(), game.begin() + 12)) +
                                "go\nquit\n");
    auto moves = engine_moves(r.output);
    ASSERT_EQ(moves.size(), 1u) << r.output;
    EXPECT_TRUE(announcements(r.output).empty()) << r.output;

    // With a rook on the seventh and a bishop on f8's diagonal the black king has a single
    // legal move each turn, so the engine itself plays the black half, making the misleading
    // count after its own moves (twelfth, fourteenth ...) and meeting it before them.
    const char* boxed = "7k/R7/8/8/8/B7/8/4K3 w - -";
    ASSERT_TRUE(setup(boxed));
    for (size_t i = 0; i < 12; ++i) ASSERT_TRUE(play_legal(game[i])) << game[i];
    EXPECT_EQ(repetition_count(0), 2);
    ASSERT_TRUE(play_legal(game[12]));
    EXPECT_EQ(repetition_count(0), 2);

    r = run_binary_session(std::string("xboard\nnew\nsetboard ") + boxed + "\nusermove e1d1\ngo\n" +
                           usermoves(std::vector<std::string>(white.begin() + 1, white.end())) +
                           "ping 1\nquit\n");
    EXPECT_EQ(engine_moves(r.output), black);
    EXPECT_EQ(announcements(r.output), std::vector<std::string>{"pong 1"});
}

std::string position_key() {
    std::string key(reinterpret_cast<const char*>(board.mailbox), sizeof board.mailbox);
    key.append(reinterpret_cast<const char*>(&board.white_pieces), sizeof board.white_pieces);
    key.push_back(char(side_to_move));
    return key;
}

// Extends `walk` to `plies` reversible moves that never give check nor return to a
// position: white keeps to ranks 1 and 2, black to ranks 7 and 8, so nothing can ever be
// taken. A depth-first search; a position once tried is never entered again.
bool extend_walk(std::vector<std::string>& walk, std::set<std::string>& seen, size_t plies) {
    if (walk.size() == plies) return true;
    for (const std::string& text : legal_move_texts()) {
        const Move m = legal_move(text);
        const int rank = move_to(m) >> 3;
        if (move_piece(m) == PAWN || move_captured(m) != 0) continue;
        if (side_to_move == WHITE ? rank > 1 : rank < 6) continue;
        const HistoryEntry before = board.history[0];
        make_move(m, 1);
        board.history[0] = board.history[1];
        if (!in_check(side_to_move) && seen.insert(position_key()).second) {
            walk.push_back(text);
            if (extend_walk(walk, seen, plies)) return true;
            walk.pop_back();
        }
        unmake_move(m);
        board.history[0] = before;
    }
    return false;
}

std::vector<std::string> reversible_walk(const char* fen, size_t plies) {
    std::vector<std::string> walk;
    if (!setup(fen)) return walk;
    std::set<std::string> seen = {position_key()};
    extend_walk(walk, seen, plies);
    return walk;
}

TEST(GameSession, FiftyMoveRule) {
    // 99 reversible half-moves in force mode; the engine's reversible reply is the 100th.
    const char* fen = "7k/8/8/8/8/8/8/R3K3 w - -";
    auto walk = reversible_walk(fen, 99);
    ASSERT_EQ(walk.size(), 99u);
    const std::string input = std::string("xboard\nnew\n") + at_depth(2) + "force\nsetboard " + fen +
                              "\n" + usermoves(walk) + "go\nping 1\nquit\n";
    auto r = run_binary_session(input);
    auto moves = engine_moves(r.output);
    ASSERT_EQ(moves.size(), 1u) << r.output;
    EXPECT_EQ(announcements(r.output),
              (std::vector<std::string>{"1/2-1/2 {50 moves rule}", "pong 1"}));
    walk.push_back(moves[0]);
    EXPECT_EQ(first_illegal(fen, walk), -1) << moves[0];
    EXPECT_EQ(board.history[0].fifty, 100);

    run_in_process_session(input);
    EXPECT_EQ(engine_state.engine_side, NO_SIDE);  // the engine only follows from here on
}

// The draw is announced after the engine's move, and the engine stays for the next game
// (an interface reuses it): it only follows moves until "new".
TEST(GameSession, InsufficientMaterialAnnouncedAndTheEngineStays) {
    // The black king's only move takes the last pawn: king and knight against king.
    auto r = run_binary_session("xboard\nnew\nsetboard 7k/6P1/5N2/8/8/8/8/K7 b - -\ngo\n"
                                "usermove a1b1\nping 1\nnew\nusermove e2e4\nquit\n");
    auto lines = output_lines(r.output);
    ASSERT_GE(lines.size(), 4u) << r.output;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"", "move h8g7", "1/2-1/2 {Material}", "pong 1"}));
    auto moves = engine_moves(r.output);
    ASSERT_EQ(moves.size(), 2u) << r.output;  // the next game is played
    EXPECT_EQ(first_illegal(START_FEN, {"e2e4", moves[1]}), -1) << moves[1];
    EXPECT_EQ(r.status, 0);

    // The knight stops the pawn short of promotion and is left alone with its king.
    r = run_binary_session("xboard\nnew\n" + at_depth(3) +
                           "setboard 8/1P6/8/2n5/8/8/k7/7K b - -\ngo\nping 1\nquit\n");
    EXPECT_EQ(engine_moves(r.output), std::vector<std::string>{"c5b7"});
    EXPECT_EQ(announcements(r.output), (std::vector<std::string>{"1/2-1/2 {Material}", "pong 1"}));
    EXPECT_EQ(r.status, 0);

    run_in_process_session("xboard\nnew\nsetboard 7k/6P1/5N2/8/8/8/8/K7 b - -\ngo\nquit\n");
    EXPECT_EQ(engine_state.engine_side, NO_SIDE);

    // Found before the engine's move instead, the draw is announced the same way.
    r = run_binary_session("xboard\nnew\nsetboard 7k/8/8/8/8/8/8/K5N1 b - -\ngo\nping 1\nquit\n");
    EXPECT_EQ(r.output, "\n1/2-1/2 {Material}\npong 1\n");
}

TEST(GameSession, PromotionIsNoMaterialDraw) {
    // King and pawn against king: the pawn queens, and the game goes on.
    const char* fen = "8/4P3/8/8/8/8/k7/4K3 w - -";
    auto r = run_binary_session(std::string("xboard\nnew\n") + at_depth(3) + "setboard " + fen +
                                "\ngo\nusermove a2b2\nping 1\nquit\n");
    auto moves = engine_moves(r.output);
    ASSERT_EQ(moves.size(), 2u) << r.output;
    EXPECT_EQ(moves[0], "e7e8q");
    EXPECT_EQ(announcements(r.output), std::vector<std::string>{"pong 1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(first_illegal(fen, {moves[0], "a2b2", moves[1]}), -1) << moves[1];
}

TEST(GameSession, ResignsAHopelessPosition) {
    // A bare king against two queens: the completed iteration scores far below -1500.
    const std::string input = std::string("xboard\nnew\n") + at_depth(3) +
                              "setboard k7/8/8/8/8/8/8/2QQ2K1 b - -\ngo\nusermove a8a7\nping 1\nquit\n";
    auto r = run_binary_session(input);
    auto lines = output_lines(r.output);
    EXPECT_TRUE(engine_moves(r.output).empty()) << r.output;
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 2], "resign");
    EXPECT_EQ(lines.back(), "pong 1");  // the opponent's move after it is only followed
    const std::string& thinking = lines[lines.size() - 3];
    int count = 0, score = 0;
    ASSERT_EQ(std::sscanf(thinking.c_str(), "%d %d", &count, &score), 2) << thinking;
    EXPECT_LT(score, -1500);
}

}  // namespace
