// bitrook-uci's own search, in process: draws by repetition and by the fifty-move rule found
// inside the search with the table on (and the FEN's count taken into it), mate distances
// with and without the table and from move to move, the tapered evaluation under colour
// mirroring, and legal answers with legal lines in positions with one move, mates and
// stalemates, on one thread and on several; a stop felt at once by every thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "selective/selective.h"
#include "tests/helpers.h"

namespace {

class SelectiveSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        worker = std::make_unique<Worker>();
        clear_worker(*worker);
        start_keeping_position_key();
        EXPECT_TRUE(resize_table(1));
    }
    void TearDown() override { resize_table(0); }

    SearchResult search(int depth) {
        SearchLimits limits = {};
        limits.max_depth = depth;
        limits.infinite = true;
        return selective_search(*worker, limits, nullptr);
    }
    // Plays the moves (coordinate text) on the game position; false at the first refused one.
    static bool play(const std::vector<std::string>& moves) {
        for (const std::string& m : moves)
            if (!play_opponent_move(m.c_str())) return false;
        return true;
    }

    std::unique_ptr<Worker> worker;
};

TEST_F(SelectiveSearch, RepetitionAndFiftyMoveDrawsWithTheTable) {
    // White, a queen down, can repeat the position a third time with h1g1; the same position
    // without the game behind it fills the table with black's win first.
    ASSERT_TRUE(setup_position("q6k/5ppp/8/8/8/8/5PPP/7K w - - 0 1"));
    EXPECT_LT(search(8).score, -500);
    ASSERT_TRUE(setup_position("q5k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1"));
    ASSERT_TRUE(play({"g1h1", "g8h8", "h1g1", "h8g8", "g1h1", "g8h8", "h1g1", "h8g8", "g1h1", "g8h8"}));
    SearchResult r = search(8);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(text_of(r.move), "h1g1");

    // A queen up with the FEN's count at 99: every move but a mate ends the game drawn. At 0
    // the queen wins; after a capture the FEN's count no longer counts.
    ASSERT_TRUE(setup_position("8/8/8/4k3/8/8/8/KQ6 w - - 0 1"));
    EXPECT_GT(search(8).score, 500);
    ASSERT_TRUE(setup_position("8/8/8/4k3/8/8/8/KQ6 w - - 99 80"));
    EXPECT_EQ(search(8).score, 0);
    ASSERT_TRUE(setup_position("8/8/8/4k3/8/8/1r6/KQ6 w - - 99 80"));
    ASSERT_TRUE(play({"b1b2", "e5d5"}));
    EXPECT_GT(search(8).score, 500);
}

// A mate score that names the right side and promises no faster mate than exists: at most
// the true distance for the side that mates, at least it for the side mated.
void expect_mate_no_faster(int32_t score, int32_t truth, const std::string& what) {
    if (truth > 0) {
        EXPECT_GT(score, MATE_BOUND) << what;
        EXPECT_LE(score, truth) << what;
    } else {
        EXPECT_LT(score, -MATE_BOUND) << what;
        EXPECT_GE(score, truth) << what;
    }
}

TEST_F(SelectiveSearch, MatesKeepTheirDistance) {
    struct Case {
        const char* fen;
        int32_t score;  // the side to move mates at ply p: MATE_SCORE - p; is mated: p - MATE_SCORE
    };
    const Case cases[] = {
        {"k7/8/2K5/8/8/8/8/6R1 w - - 0 1", MATE_SCORE - 4},                                   // in 2
        {"r5rk/5p1p/R7/4B3/8/8/7P/7K b - - 1 1", 5 - MATE_SCORE},                             // mated in 2
        {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1", MATE_SCORE - 4},  // in 2
        {"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", MATE_SCORE - 6},                            // in 3
        {"8/8/8/8/8/2k5/8/K1QR4 w - - 0 1", MATE_SCORE - 6},                                  // in 3
    };
    for (const Case& c : cases) {
        for (const size_t megabytes : {size_t(0), size_t(1)}) {
            resize_table(megabytes);
            clear_worker(*worker);
            const std::string what = std::string(c.fen) + " table " + std::to_string(megabytes);
            ASSERT_TRUE(setup_position(c.fen)) << what;
            const SearchResult first = search(12);
            expect_mate_no_faster(first.score, c.score, what);
            // The engine's move and the reply it expects: a mate a move nearer at best, with
            // the table the first search left (a single reply is answered without a score).
            ASSERT_NE(first.expected_reply, 0u) << what;
            play_engine_move(first.move);
            ASSERT_TRUE(play_opponent_move(text_of(first.expected_reply).c_str())) << what;
            const SearchResult second = search(12);
            if (second.legal_moves > 1)
                expect_mate_no_faster(second.score, c.score > 0 ? c.score + 2 : c.score - 2, what + " after");
        }
    }
    // The shortest mates of the two-movers are found, with the table and without.
    for (const size_t megabytes : {size_t(0), size_t(1)}) {
        resize_table(megabytes);
        ASSERT_TRUE(setup_position(cases[0].fen));
        EXPECT_EQ(search(12).score, cases[0].score);
        ASSERT_TRUE(setup_position(cases[2].fen));
        EXPECT_EQ(search(12).score, cases[2].score);
    }
}

// The position with the colours exchanged: ranks mirrored, men and rights of the other
// colour, the other side to move.
std::string mirrored(const std::string& fen) {
    std::vector<std::string> fields;
    size_t at = 0;
    while (at < fen.size()) {
        const size_t end = std::min(fen.find(' ', at), fen.size());
        fields.push_back(fen.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> ranks;
    for (size_t from = 0; from <= fields[0].size();) {
        const size_t end = std::min(fields[0].find('/', from), fields[0].size());
        ranks.push_back(fields[0].substr(from, end - from));
        from = end + 1;
    }
    std::reverse(ranks.begin(), ranks.end());
    std::string placement;
    for (const std::string& rank : ranks) {
        if (!placement.empty()) placement += '/';
        for (char c : rank) placement += std::isalpha(c) ? char(c ^ 32) : c;
    }
    std::string rights;
    for (char c : std::string("KQkq"))
        if (fields[2].find(char(c ^ 32)) != std::string::npos) rights += c;
    std::string ep = fields[3];
    if (ep != "-") ep[1] = ep[1] == '3' ? '6' : '3';
    return placement + (fields[1] == "w" ? " b " : " w ") + (rights.empty() ? "-" : rights) + " " + ep;
}

// Every benchmark position (openings to pawnless endings) and the balanced openings of the
// match tools, each against its colour mirror image.
TEST(TaperedEvaluation, SymmetricUnderColourMirroring) {
    std::vector<std::string> positions;
    for (int i = 0; i < bench_position_count(); ++i) positions.push_back(bench_position(i));
    std::ifstream openings(std::string(SOURCE_DIR) + "/tools/openings-large.fen");
    for (std::string fen; std::getline(openings, fen);)
        if (!fen.empty()) positions.push_back(fen);
    ASSERT_GT(positions.size(), 1000u);
    for (const std::string& fen : positions) {
        ASSERT_TRUE(setup_position(fen.c_str())) << fen;
        const int score = evaluate_tapered(1);
        const std::string other = mirrored(fen);
        ASSERT_TRUE(setup_position(other.c_str())) << other;
        EXPECT_EQ(evaluate_tapered(1), score) << fen << " / " << other;
    }
}

// Plays `moves` (the answer's line) from the game position: true when every one is legal.
bool line_is_legal(const Move* moves, int count) {
    int played = 0;
    bool legal = true;
    for (; played < count; ++played) {
        const std::vector<Move> here = legal_moves(played);
        legal = std::find(here.begin(), here.end(), moves[played]) != here.end();
        if (!legal) break;
        make_move(moves[played], played + 1);
    }
    for (int i = played - 1; i >= 0; --i) unmake_move(moves[i]);
    return legal;
}

TEST_F(SelectiveSearch, AnswersAndLinesAreLegal) {
    struct Case {
        const char* fen;
        GameEnd end;
    };
    const Case cases[] = {
        {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", CHECKMATE},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", STALEMATE},
        {"7k/8/6K1/8/8/8/8/1Q6 w - - 0 1", GAME_GOES_ON},   // mate in one
        {"k7/8/1K6/8/8/8/8/1R6 b - - 0 1", GAME_GOES_ON},   // a single legal move
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", GAME_GOES_ON},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", GAME_GOES_ON},
    };
    const IterationReporter check_line = [](const IterationReport& r) {
        EXPECT_TRUE(line_is_legal(r.pv, r.pv_moves)) << "depth " << r.depth;
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(setup_position(c.fen)) << c.fen;
        SearchLimits limits = {};
        limits.max_depth = 10;
        limits.infinite = true;
        const SearchResult r = selective_search(*worker, limits, check_line);
        EXPECT_EQ(r.game_end, c.end) << c.fen;
        const std::vector<Move> legal = legal_moves();
        if (c.end != GAME_GOES_ON) {
            EXPECT_EQ(r.move, 0u) << c.fen;
            continue;
        }
        EXPECT_NE(std::find(legal.begin(), legal.end(), r.move), legal.end()) << c.fen;
        if (r.expected_reply != 0) {
            const Move both[2] = {r.move, r.expected_reply};
            EXPECT_TRUE(line_is_legal(both, 2)) << c.fen;
        }
    }
}

// The pool's searches: several threads, one answer that is a legal move with a legal line, in
// positions with mates, stalemates, single moves and play, and the pool made anew between
// searches.
TEST(SearchThreads, AnswersAndLinesAreLegal) {
    start_keeping_position_key();
    ASSERT_TRUE(resize_table(4));
    SearchPool pool;
    struct Case {
        const char* fen;
        GameEnd end;
    };
    const Case cases[] = {
        {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", CHECKMATE},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", STALEMATE},
        {"7k/8/6K1/8/8/8/8/1Q6 w - - 0 1", GAME_GOES_ON},
        {"k7/8/1K6/8/8/8/8/1R6 b - - 0 1", GAME_GOES_ON},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", GAME_GOES_ON},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", GAME_GOES_ON},
    };
    const IterationReporter check_line = [](const IterationReport& r) {
        EXPECT_TRUE(line_is_legal(r.pv, r.pv_moves)) << "depth " << r.depth;
    };
    for (int threads : {3, 2}) {
        ASSERT_TRUE(resize_pool(pool, threads));
        for (const Case& c : cases) {
            ASSERT_TRUE(setup_position(c.fen)) << c.fen;
            SearchLimits limits = {};
            limits.max_depth = sanitized() ? 8 : 12;
            limits.infinite = true;
            const SearchResult r = pool_search(pool, limits, check_line);
            EXPECT_EQ(r.game_end, c.end) << c.fen;
            EXPECT_EQ(position_key, compute_position_key(0)) << c.fen;  // left as it was
            const std::vector<Move> legal = legal_moves();
            if (c.end != GAME_GOES_ON) {
                EXPECT_EQ(r.move, 0u) << c.fen;
                continue;
            }
            EXPECT_NE(std::find(legal.begin(), legal.end(), r.move), legal.end()) << c.fen;
        }
    }
    close_pool(pool);
    resize_table(0);
}

// A stop that comes during a threaded search without limits is answered within some tens of
// milliseconds, all threads stopped.
std::atomic<bool> stop_now{false};
bool poll_stop() { return stop_now.load(); }

TEST(SearchThreads, StopEndsEveryThreadSoon) {
    start_keeping_position_key();
    ASSERT_TRUE(resize_table(16));
    SearchPool pool;
    ASSERT_TRUE(resize_pool(pool, 2));
    ASSERT_TRUE(setup_position("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"));
    SearchLimits limits = {};
    limits.max_depth = SELECTIVE_MAX_DEPTH;
    limits.infinite = true;
    limits.poll = poll_stop;
    stop_now = false;
    std::chrono::steady_clock::time_point stopped;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        stopped = std::chrono::steady_clock::now();
        stop_now = true;
    });
    const SearchResult r = pool_search(pool, limits, nullptr);
    const auto answered = std::chrono::steady_clock::now();
    stopper.join();
    EXPECT_NE(r.move, 0u);
    EXPECT_GT(pool.workers[1]->nodes, 0u);  // the other thread searched too
    const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(answered - stopped).count();
    EXPECT_LT(late, sanitized() ? 500 : 50);
    close_pool(pool);
    resize_table(0);
}

}  // namespace
