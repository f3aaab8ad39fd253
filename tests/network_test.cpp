// The network: the accumulator kept move by move against one computed afresh, along random
// lines with castling, en passant, promotions and captures of every kind (and back again as
// the moves are unmade); the evaluation under colour mirroring; the built-in network's
// recorded outputs; and, when the pipeline test
// hands them over, a network just trained and the trainer's own evaluations of held-out
// positions.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "nnue/nnue.h"
#include "tests/helpers.h"

namespace {

// A network of small random weights: every input and every hidden unit counts.
std::unique_ptr<Network> random_network(unsigned seed) {
    auto net = std::make_unique<Network>();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> first(-120, 120), output(-400, 400);
    for (auto& row : net->feature_weights)
        for (int16_t& v : row) v = int16_t(first(random));
    for (int16_t& v : net->feature_bias) v = int16_t(first(random) + 60);
    for (auto& half : net->output_weights)
        for (int16_t& v : half) v = int16_t(output(random));
    net->output_bias = 12345;
    return net;
}

bool same(const Accumulator& a, const Accumulator& b) {
    return std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

TEST(Network, AccumulatorKeptMoveByMoveIsTheFreshOne) {
    const auto net = random_network(7);
    struct Start {
        const char* fen;
        bool chess960;
    };
    const Start starts[] = {
        {START_FEN, false},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", false},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", false},
        {"r3k2r/1P4P1/8/2pP4/8/8/1p4p1/R3K2R b KQkq - 0 1", false},
        // Chess960 castlings: a king that stays where it is, one that lands on its rook's home.
        {"1r4kr/8/8/8/8/8/8/1R4KR w BHbh - 0 1", true},
        {"1rk3r1/pp1bqppp/2np1n2/2p1p3/2P1P3/2NP1N2/PP1BQPPP/1RK3R1 w GBgb - 4 9", true},
    };
    std::mt19937 random(20261213);
    std::vector<Accumulator> stack(MAX_PLY + 1);
    Accumulator fresh;
    int castlings = 0, en_passants = 0, promotions = 0, captures = 0;
    for (const auto [start, chess960] : starts)
        for (int line = 0; line < 20; ++line) {
            ASSERT_TRUE(setup_position(start, chess960));
            refresh_accumulator(*net, stack[0]);
            std::vector<Move> played;
            for (int ply = 1; ply < MAX_PLY - 1; ++ply) {
                const std::vector<Move> moves = legal_moves(ply - 1);
                if (moves.empty()) break;
                // Every move from here, and back.
                for (Move m : moves) {
                    const int mover = side_to_move;
                    make_move(m, ply);
                    update_accumulator(*net, stack[ply - 1], stack[ply], m, mover);
                    refresh_accumulator(*net, fresh);
                    ASSERT_TRUE(same(stack[ply], fresh)) << start << " " << text_of(m);
                    unmake_move(m);
                }
                const Move m = moves[random() % moves.size()];
                castlings += move_special(m) == SPECIAL_CASTLING;
                en_passants += move_special(m) == SPECIAL_EN_PASSANT;
                promotions += move_promotion(m) != NO_PIECE;
                captures += move_captured(m) != NO_PIECE;
                const int mover = side_to_move;
                make_move(m, ply);
                update_accumulator(*net, stack[ply - 1], stack[ply], m, mover);
                played.push_back(m);
            }
            // Unmade move by move, each position's accumulator is still its own.
            for (int ply = int(played.size()); ply >= 1; --ply) {
                unmake_move(played[ply - 1]);
                refresh_accumulator(*net, fresh);
                ASSERT_TRUE(same(stack[ply - 1], fresh)) << start;
            }
        }
    EXPECT_GT(castlings, 0);
    EXPECT_GT(en_passants, 0);
    EXPECT_GT(promotions, 0);
    EXPECT_GT(captures, 100);
}

// The position with the colours exchanged (ranks mirrored, the other side to move).
std::string mirrored_fen(const std::string& fen) {
    std::string placement = fen.substr(0, fen.find(' '));
    std::vector<std::string> ranks;
    for (size_t at = 0;;) {
        const size_t end = placement.find('/', at);
        ranks.push_back(placement.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    std::string out;
    for (auto r = ranks.rbegin(); r != ranks.rend(); ++r) {
        if (!out.empty()) out += '/';
        for (char c : *r) out += std::isalpha(c) ? char(c ^ 32) : c;
    }
    const char side = fen[fen.find(' ') + 1];
    return out + (side == 'w' ? " b -" : " w -");
}

TEST(Network, SymmetricUnderColourMirroring) {
    const auto net = random_network(11);
    Accumulator acc;
    for (int i = 0; i < bench_position_count(); ++i) {
        const std::string fen = bench_position(i);
        ASSERT_TRUE(setup_position(fen.c_str())) << fen;
        refresh_accumulator(*net, acc);
        const int score = network_evaluate(*net, acc, side_to_move);
        const std::string other = mirrored_fen(fen);
        ASSERT_TRUE(setup_position(other.c_str())) << other;
        refresh_accumulator(*net, acc);
        EXPECT_EQ(network_evaluate(*net, acc, side_to_move), score) << fen << " / " << other;
    }
}

// The built-in network's evaluations of fixed positions, as recorded in nnue/network.md when it
// was made.
TEST(Network, BuiltInNetworkGivesItsRecordedOutputs) {
    std::ifstream doc(std::string(SOURCE_DIR) + "/nnue/network.md");
    ASSERT_TRUE(doc) << "nnue/network.md";
    int checked = 0;
    Accumulator acc;
    for (std::string line; std::getline(doc, line);) {
        // "| `FEN` | SCORE |" lines of the recorded outputs.
        if (line.rfind("| `", 0) != 0) continue;
        const size_t end = line.find('`', 3);
        const std::string fen = line.substr(3, end - 3);
        const int expected = std::atoi(line.c_str() + line.find('|', end) + 1);
        ASSERT_TRUE(setup_position(fen.c_str())) << fen;
        refresh_accumulator(built_in_network(), acc);
        EXPECT_EQ(network_evaluate(built_in_network(), acc, side_to_move), expected) << fen;
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

// The pipeline test (tests/network_pipeline.sh) trains a network on a few thousand fresh
// positions and hands over its file and the trainer's integer evaluations of held-out records:
// the engine reads the file and evaluates each position exactly so.
TEST(Network, ReadsAndEvaluatesAsTheTrainer) {
    const char* network_path = std::getenv("BITROOK_PIPELINE_NETWORK");
    const char* check_path = std::getenv("BITROOK_PIPELINE_CHECK");
    if (!network_path || !check_path) GTEST_SKIP() << "run by tests/network_pipeline.sh";
    std::ifstream file(network_path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto net = std::make_unique<Network>();
    ASSERT_TRUE(read_network(bytes.data(), bytes.size(), *net));
    std::ifstream check(check_path);
    int checked = 0;
    Accumulator acc;
    for (std::string line; std::getline(check, line);) {
        const size_t bar = line.find('|');
        const std::string fen = line.substr(0, bar);
        ASSERT_TRUE(setup_position(fen.c_str())) << fen;
        refresh_accumulator(*net, acc);
        EXPECT_EQ(network_evaluate(*net, acc, side_to_move), std::atoi(line.c_str() + bar + 1)) << fen;
        ++checked;
    }
    EXPECT_GE(checked, 50);
}

}  // namespace
