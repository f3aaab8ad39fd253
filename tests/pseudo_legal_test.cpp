// Moves from elsewhere than the generators: along random games, every move generated in the
// last positions of the line is judged pseudo-legal in the current one exactly when the
// generators write it there, and every generated move is completed from its squares alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "moves/moves.h"
#include "tests/helpers.h"

namespace {

std::vector<Move> generated(int entry) {
    Move list[MAX_MOVES];
    int count = generate_captures(list, entry);
    count += generate_quiet_moves(list + count, entry);
    return std::vector<Move>(list, list + count);
}

TEST(PseudoLegal, AgreesWithTheGeneratorsAlongRandomGames) {
    const char* const starts[] = {
        START_FEN,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "r3k2r/1P4P1/8/2pP4/8/8/1p4p1/R3K2R b KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    std::mt19937 random(20261213);
    int checked = 0, agreed_in = 0;
    for (const char* start : starts) {
        for (int game = 0; game < 8; ++game) {
            ASSERT_TRUE(setup_position(start)) << start;
            std::vector<Move> recent;  // moves generated in the last few positions
            for (int ply = 1; ply < MAX_PLY - 1; ++ply) {
                const std::vector<Move> here = generated(ply - 1);
                for (Move m : here) {
                    ASSERT_TRUE(is_pseudo_legal(m, ply - 1)) << start << " " << text_of(m);
                    ASSERT_EQ(complete_move(move_from(m), move_to(m), move_promotion(m), ply - 1), m)
                        << start << " " << text_of(m);
                }
                for (Move m : recent) {
                    const bool listed = std::find(here.begin(), here.end(), m) != here.end();
                    ASSERT_EQ(is_pseudo_legal(m, ply - 1), listed) << start << " " << text_of(m);
                    ++checked;
                    agreed_in += listed;
                }
                recent.insert(recent.end(), here.begin(), here.end());
                if (recent.size() > 400) recent.erase(recent.begin(), recent.end() - 400);
                const std::vector<Move> legal = legal_moves(ply - 1);
                if (legal.empty()) break;
                make_move(legal[random() % legal.size()], ply);
            }
        }
    }
    // Both answers are exercised often.
    EXPECT_GT(agreed_in, 10000);
    EXPECT_GT(checked - agreed_in, 10000);
}

}  // namespace
