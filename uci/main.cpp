// The UCI program's entry: the tables, the interrupt signal ignored as in the xboard program,
// then UCI commands on standard input, read from the descriptor so that a search can look
// for "stop" without waiting. "bitrook-uci bench [DEPTH [HASH [classic | hce | THREADS]]]" runs
// the benchmark instead, for testing frameworks that check a build by its node count ("hce":
// the own search with the hand-written evaluation, to set the network's speed against).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "uci/uci.h"

namespace {

// A whole number from `low` to `high` as a command-line word; false for anything else.
bool read_argument(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || v < low || v > high) return false;
    value = int(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    init_tables();
    if (argc >= 2 && argc <= 5 && std::strcmp(argv[1], "bench") == 0) {
        int depth = 0, hash_mb = DEFAULT_HASH_MB, threads = 1;
        const bool classic = argc == 5 && std::strcmp(argv[4], "classic") == 0;
        const bool hand_written = argc == 5 && std::strcmp(argv[4], "hce") == 0;
        if ((argc < 3 || read_argument(argv[2], 1, classic ? MAX_PLY - 1 : SELECTIVE_MAX_DEPTH, depth)) &&
            (argc < 4 || read_argument(argv[3], 0, MAX_HASH_MB, hash_mb)) &&
            (argc < 5 || classic || hand_written || read_argument(argv[4], 1, MAX_SEARCH_THREADS, threads))) {
            reset_uci();
            if (hand_written) uci_options.use_network = 0;
            return uci_bench(depth, hash_mb, classic, threads);
        }
    }
    if (argc > 1) {
        std::fprintf(stderr, "usage: bitrook-uci [bench [DEPTH [HASH [classic | hce | THREADS]]]]\n");
        return 2;
    }
    std::signal(SIGINT, SIG_IGN);
    reset_uci();
    use_descriptor_source();
    const int status = uci_loop();
    close_pool(uci_pool());  // every search thread ends before the program does
    return status;
}
