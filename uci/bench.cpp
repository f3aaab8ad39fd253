// "bitrook-uci bench": the benchmark, for testing frameworks that check a build by its
// total node count.
#include <cstdio>

#include "search/search.h"
#include "uci/uci.h"

int uci_bench(int depth, int hash_mb, bool classic) {
    if (!resize_table(size_t(hash_mb))) {
        std::fprintf(stderr, "bitrook-uci bench: not enough memory for a %d MB table\n", hash_mb);
        return 1;
    }
    const auto ignore = [](int, const BenchResult&) {};
    BenchTotals totals;
    if (classic) {
        totals = run_bench(depth != 0 ? depth : BENCH_DEFAULT_DEPTH, bench_search, ignore);
    } else {
        Worker& worker = uci_worker();
        worker.network = uci_options.use_network ? &built_in_network() : nullptr;
        totals = run_bench(depth != 0 ? depth : SELECTIVE_BENCH_DEPTH,
                           [&worker](int i, int d) { return selective_bench_search(worker, i, d); }, ignore);
    }
    reply("%lld nodes %lld nps\n", static_cast<long long>(totals.nodes),
          static_cast<long long>(totals.nodes * 1000 / (totals.ms > 0 ? totals.ms : 1)));
    return 0;
}
