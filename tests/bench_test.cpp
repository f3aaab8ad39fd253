// The search signature: the total node count of the fixed-depth benchmark. It changes only
// when what the engine searches changes; a commit that changes it on purpose says so and
// updates the value here with its reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/helpers.h"

namespace {

// The signature of the program's own search: "bitrook-uci bench" (depth 12, 16 MB table),
// with the network; and with the hand-written evaluation ("hce").
constexpr long long UCI_SIGNATURE = 1219687;
constexpr long long UCI_HAND_WRITTEN_SIGNATURE = 1232210;

TEST(Bench, SearchSignature) {
    // The default depth in the release build; the sanitizer build is too slow for it and
    // checks depth 4 instead.
    const SessionResult r = run_probe(sanitized() ? "bench 4" : "bench");
    ASSERT_EQ(r.status, 0);
    const std::string expected = sanitized() ? "total nodes 401429\n" : "total nodes 9386327\n";
    EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
}

// "bitrook-uci bench", as testing frameworks run it: the program's own search of the same
// positions with the default table (cleared before each position), one line, its signature
// first; with "hce", the own search with the hand-written evaluation. With "classic", the
// classic search: with the table, and with "bench DEPTH 0
// classic", without one, the signature of probe bench.
TEST(Bench, UciProgramBench) {
    struct Case {
        const char* words;
        long long nodes;
    };
    const Case cases[] = {{" bench", UCI_SIGNATURE},
                          {" bench 12 16 hce", UCI_HAND_WRITTEN_SIGNATURE},
                          {" bench 6 16 classic", 2693617},
                          {" bench 4 0 classic", 401429},
                          {" bench 4 16 classic", -1}};
    long long with_table_at_4 = 0;
    for (const Case& c : cases) {
        const SessionResult r = run_program(std::string(UCI_BINARY) + c.words, "", 300);
        EXPECT_EQ(r.status, 0) << c.words;
        long long nodes = 0, speed = 0;
        char rest = 0;
        ASSERT_EQ(std::sscanf(r.output.c_str(), "%lld nodes %lld nps%c", &nodes, &speed, &rest), 3)
            << r.output;
        if (c.nodes >= 0) EXPECT_EQ(nodes, c.nodes) << c.words;
        else with_table_at_4 = nodes;
        EXPECT_GT(speed, 0);
        EXPECT_EQ(rest, '\n');
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line only: " << r.output;
    }
    EXPECT_LT(with_table_at_4, 401429);  // the table saves nodes
    EXPECT_EQ(run_program(std::string(UCI_BINARY) + " bench 4 x", "", 30).status, 2);
    EXPECT_EQ(run_program(std::string(UCI_BINARY) + " bench 4 16 fast", "", 30).status, 2);
    // On two threads: the nodes of both (not pinned), the speed and the time to the depths.
    const SessionResult two = run_program(std::string(UCI_BINARY) + " bench 6 16 2", "", 300);
    EXPECT_EQ(two.status, 0);
    long long nodes = 0, speed = 0, ms = -1;
    EXPECT_EQ(std::sscanf(two.output.c_str(), "%lld nodes %lld nps %lld ms", &nodes, &speed, &ms), 3) << two.output;
    EXPECT_GT(nodes, 0);
    EXPECT_GE(ms, 0);
}

}  // namespace
