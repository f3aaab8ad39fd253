// "bitrook-uci bench": the benchmark, for testing frameworks that check a build by its
// total node count.
#include <cstdio>

#include "search/search.h"
#include "uci/uci.h"

namespace {

// A benchmark position searched by the pool's threads: all their nodes, the time to the depth.
BenchResult pool_bench_search(SearchPool& pool, int index, int depth) {
    reset_engine();
    clear_table();
    for (auto& w : pool.workers) clear_worker(*w);
    setup_position(bench_position(index));
    SearchLimits limits = {};
    limits.max_depth = depth;
    limits.infinite = true;
    const int32_t start = clock_ms();
    const SearchResult searched = pool_search(pool, limits, nullptr);
    BenchResult result;
    result.move = searched.move;
    result.ms = clock_ms() - start;
    uint64_t nodes = 0;
    for (auto& w : pool.workers) nodes += w->nodes;
    result.nodes = int32_t(uint32_t(nodes));
    return result;
}

}  // namespace

int uci_bench(int depth, int hash_mb, bool classic, int threads) {
    if (!resize_table(size_t(hash_mb))) {
        std::fprintf(stderr, "bitrook-uci bench: not enough memory for a %d MB table\n", hash_mb);
        return 1;
    }
    const auto ignore = [](int, const BenchResult&) {};
    BenchTotals totals;
    if (classic) {
        totals = run_bench(depth != 0 ? depth : BENCH_DEFAULT_DEPTH, bench_search, ignore);
    } else if (threads == 1) {
        Worker& worker = uci_worker();
        worker.network = uci_options.use_network ? &built_in_network() : nullptr;
        totals = run_bench(depth != 0 ? depth : SELECTIVE_BENCH_DEPTH,
                           [&worker](int i, int d) { return selective_bench_search(worker, i, d); }, ignore);
    } else {
        set_search_threads(threads);
        SearchPool& pool = uci_pool();
        for (auto& w : pool.workers) w->network = uci_options.use_network ? &built_in_network() : nullptr;
        totals = run_bench(depth != 0 ? depth : SELECTIVE_BENCH_DEPTH,
                           [&pool](int i, int d) { return pool_bench_search(pool, i, d); }, ignore);
        close_pool(pool);
    }
    reply("%lld nodes %lld nps", static_cast<long long>(totals.nodes),
          static_cast<long long>(totals.nodes * 1000 / (totals.ms > 0 ? totals.ms : 1)));
    // With threads, the time to the depth too (the node count then varies from run to run).
    if (threads > 1) reply(" %lld ms", static_cast<long long>(totals.ms));
    reply("\n");
    return 0;
}
