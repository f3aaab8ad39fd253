// Chess960 in bitrook-uci: leaf counts of positions whose castling rooks and kings stand on
// unusual files, against another engine's counts; make and unmake of such castlings keeping
// the key; castling text with UCI_Chess960 on and off; the two FEN castling notations; and
// "go perft" against the probe's counts.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>

#include "engine/engine.h"
#include "moves/moves.h"
#include "tests/helpers.h"
#include "tests/session.h"

namespace {

// The output without the root-move lines of "go perft" ("e1h1: 12").
std::string without_move_lines(const std::string& output) {
    static const std::regex move_line("[a-h][1-8][a-h][1-8][nbrq]?: [0-9]+\\n");
    return std::regex_replace(output, move_line, "");
}

struct Chess960Case {
    const char* fen;
    int depth;  // release build
    uint64_t leaves;
    int sanitized_depth;
    uint64_t sanitized_leaves;
};

// Counts from stockfish's "go perft" with UCI_Chess960 set. The first five are middle-game
// positions in Shredder-FEN; then start positions in X-FEN (a king between its rooks, a king
// beside one); the standard castling position, whose counts must not change under the Chess960
// rules; a long castling with the king standing still and a short one onto the rook's home;
// a castling refused because the rook leaving b1 would uncover the queen's attack on the king;
// kings that castle short without moving, for each side to move.
const Chess960Case cases[] = {
    {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", 5, 8146062, 3, 12189},
    {"2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9", 4, 667366, 3, 18002},
    {"b1q1rrkb/pppppppp/3nn3/8/P7/1PPP4/4PPPP/BQNNRKRB w GE - 1 9", 5, 6417013, 3, 10471},
    {"qbbnnrkr/2pp2pp/p7/1p2pp2/8/P3PP2/1PPP1KPP/QBBNNR1R w hf - 0 9", 5, 9183776, 3, 13440},
    {"1nbbnrkr/p1p1ppp1/3p4/1p3P1p/3Pq2P/8/PPP1P1P1/QNBBNRKR w HFhf - 0 9", 4, 1171749, 3, 31058},
    {"rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w KQkq - 0 1", 5, 4973573, 3, 9006},
    {"nrbkqrnb/pppppppp/8/8/8/8/PPPPPPPP/NRBKQRNB w KQkq - 0 1", 5, 3886683, 3, 7697},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603, 3, 97862},
    {"1rk3r1/pp1bqppp/2np1n2/2p1p3/2P1P3/2NP1N2/PP1BQPPP/1RK3R1 w GBgb - 4 9", 4, 1724278, 3, 47382},
    {"k7/8/8/8/8/8/8/qRK4R w HB - 0 1", 5, 1442808, 3, 3921},
    {"1r4kr/8/8/8/8/8/8/1R4KR w BHbh - 0 1", 5, 5499831, 3, 10954},
    {"1r4kr/8/8/8/8/8/8/1R4KR b BHbh - 0 1", 5, 5499831, 3, 10954},
};

TEST(Chess960, LeafCountsMatchAnotherEngine) {
    for (const Chess960Case& c : cases) {
        ASSERT_TRUE(setup_position(c.fen, true)) << c.fen;
        const int depth = sanitized() ? c.sanitized_depth : c.depth;
        EXPECT_EQ(perft(depth, 0), sanitized() ? c.sanitized_leaves : c.leaves) << c.fen;
    }
}

// Every castling of the set made and unmade with the key kept: the key after the move is the
// one computed afresh, every copy of the position agrees, and unmake restores all of it.
TEST(Chess960, CastlingKeepsKeyAndPosition) {
    int castlings = 0;
    for (const Chess960Case& c : cases) {
        ASSERT_TRUE(setup_position(c.fen, true));
        start_keeping_position_key();
        const Board before = board;
        const uint64_t key = position_key;
        Move list[MAX_MOVES];
        const int count = generate_quiet_moves(list, 0);
        for (int i = 0; i < count; ++i) {
            if (move_special(list[i]) != SPECIAL_CASTLING) continue;
            ++castlings;
            ASSERT_TRUE(make_move(list[i], 1));
            EXPECT_EQ(position_key, compute_position_key(1)) << c.fen;
            EXPECT_TRUE(check_position()) << c.fen;
            unmake_move(list[i]);
            EXPECT_EQ(position_key, key);
            EXPECT_EQ(std::memcmp(&board, &before, offsetof(Board, history)), 0) << c.fen;
        }
        keep_position_key = false;
    }
    EXPECT_GE(castlings, 8);
}

TEST(Chess960, CastlingTextAndNotations) {
    // With the option on: the king takes its own rook, in either FEN notation; the same game
    // written with the standard castling is refused. With it off, standard castling as ever.
    const std::string on = "setoption name UCI_Chess960 value true\n";
    const std::string moves = " w BHbh - 0 1 moves g1b1 g8h8\ngo perft 2\n";
    auto r = run_uci_session(on + "position fen 1r4kr/8/8/8/8/8/8/1R4KR" + moves);
    EXPECT_EQ(without_move_lines(r.output), "\nNodes searched: 434\n\n");
    EXPECT_EQ(run_uci_session(on + "position fen 1r4kr/8/8/8/8/8/8/1R4KR w KQkq - 0 1 moves g1b1 g8h8\n"
                                   "go perft 2\n").output,
              r.output);
    const std::string italian = "position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 ";
    r = run_uci_session(on + italian + "e1h1\ngo perft 3\n" + italian + "e1g1\n" +
                        "setoption name UCI_Chess960 value false\n" + italian + "e1g1\ngo perft 3\n");
    EXPECT_EQ(without_move_lines(r.output), "\nNodes searched: 25740\n\n"
                        "info string refused move e1g1: the position stays after the moves before it\n"
                        "\nNodes searched: 25740\n\n");
    // A Chess960 castling field is refused with the option off.
    EXPECT_NE(run_uci_session("position fen 1r4kr/8/8/8/8/8/8/1R4KR w BHbh - 0 1\n").output.find("refused fen"),
              std::string::npos);
}

TEST(Chess960, GoPerftListsTheProbesCounts) {
    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    const auto probe = run_probe(std::string("perft --divide 3 '") + fen + "'");
    ASSERT_EQ(probe.status, 0);
    const auto uci = run_uci_session(std::string("position fen ") + fen + "\ngo perft 3\n");
    // The probe's lines are the moves and then the total alone; bitrook-uci's the same moves,
    // then a blank line and "Nodes searched: N".
    const std::string moves = probe.output.substr(0, probe.output.rfind("97862"));
    EXPECT_EQ(uci.output, moves + "\nNodes searched: 97862\n\n");
    EXPECT_NE(run_uci_session("position startpos\ngo perft 0\n").output.find("info string go perft takes"),
              std::string::npos);
}

}  // namespace
