// The threads of the own search: a pool of threads that wait for a search, each with its own
// worker, position and stack, all sharing the table. The caller's thread is the main one: it
// alone reads the clock, polls the front end and reports; when its search ends, the others
// stop within a node check and the answer is that of the deepest iteration any thread completed.
#include <cstring>

#include "selective/internal.h"

namespace {

struct ThreadStart {
    SearchPool* pool;
    Worker* worker;
    int index;
    uint64_t generation;  // the searches started before this thread: it joins the next one
};

// The life of a thread other than the main one: wait for a search (or the end), copy the game
// position, search it until the main thread's search ends, say so, wait again.
void* helper_thread(void* argument) {
    const ThreadStart start = *static_cast<ThreadStart*>(argument);
    delete static_cast<ThreadStart*>(argument);
    SearchPool& pool = *start.pool;
    Worker& w = *start.worker;
    uint64_t seen = start.generation;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(pool.lock);
            pool.wake.wait(hold, [&] { return pool.closing || pool.generation != seen; });
            if (pool.closing) return nullptr;
            seen = pool.generation;
            load_position(pool.position);
        }
        // Every other thread starts an iteration deeper than the main one, so that the
        // threads spread over two depths and fill the table for each other.
        w.team_result = team_search(w, pool.limits, nullptr, 1 + start.index % 2);
        std::lock_guard<std::mutex> hold(pool.lock);
        if (--pool.running == 0) pool.done.notify_all();
    }
}

bool start_helper(SearchPool& pool, int index) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, SEARCH_STACK_BYTES);
    pthread_t thread;
    ThreadStart* start = new ThreadStart{&pool, pool.workers[index].get(), index, pool.generation};
    const int failed = pthread_create(&thread, &attributes, helper_thread, start);
    pthread_attr_destroy(&attributes);
    if (failed) {
        delete start;
        return false;
    }
    pool.threads.push_back(thread);
    return true;
}

}  // namespace

void close_pool(SearchPool& pool) {
    {
        std::lock_guard<std::mutex> hold(pool.lock);
        pool.closing = true;
    }
    pool.wake.notify_all();
    for (pthread_t thread : pool.threads) pthread_join(thread, nullptr);
    pool.threads.clear();
    pool.closing = false;
}

bool resize_pool(SearchPool& pool, int threads) {
    close_pool(pool);
    pool.workers.clear();
    pool.team_workers.clear();
    // Every worker is made before any thread starts: the list does not move under them.
    for (int i = 0; i < threads; ++i) {
        pool.workers.push_back(std::make_unique<Worker>());
        clear_worker(*pool.workers.back());
    }
    bool started = true;
    for (int i = 1; i < threads; ++i) {
        if (!start_helper(pool, i)) {
            pool.workers.resize(size_t(i));
            started = false;
            break;
        }
    }
    for (auto& w : pool.workers) {
        w->thread_index = int32_t(pool.team_workers.size());
        w->team = &pool.team;
        pool.team_workers.push_back(w.get());
    }
    pool.team.workers = pool.team_workers.data();
    pool.team.count = int(pool.team_workers.size());
    return started;
}

SearchResult pool_search(SearchPool& pool, const SearchLimits& limits, IterationReporter report) {
    Worker& main = *pool.workers[0];
    age_table();
    if (pool.threads.empty()) {
        main.team = nullptr;
        return team_search(main, limits, report, 1);
    }
    main.team = &pool.team;
    for (auto& w : pool.workers) {
        w->published_nodes.store(0, std::memory_order_relaxed);
        w->published_depth.store(0, std::memory_order_relaxed);
    }
    pool.team.stop.store(false, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> hold(pool.lock);
        save_position(pool.position);
        pool.limits = limits;
        pool.limits.infinite = true;
        pool.limits.node_limit_set = false;
        pool.limits.poll = nullptr;
        pool.limits.lines = 1;
        pool.running = int(pool.threads.size());
        ++pool.generation;
    }
    pool.wake.notify_all();
    SearchResult result = team_search(main, limits, report, 1);
    pool.team.stop.store(true, std::memory_order_relaxed);
    std::unique_lock<std::mutex> hold(pool.lock);
    pool.done.wait(hold, [&] { return pool.running == 0; });
    if (limits.lines > 1 || result.legal_moves <= 1) return result;
    const Worker* deepest = &main;
    for (size_t i = 1; i < pool.workers.size(); ++i) {
        const SearchResult& other = pool.workers[i]->team_result;
        if (other.completed && other.depth > result.depth) {
            result = other;
            deepest = pool.workers[i].get();
        }
    }
    // The answer's line is reported, so that the last line shown begins with the move played.
    if (deepest != &main && report) {
        IterationReport line = {};
        line.depth = result.depth;
        line.score = result.score;
        for (const auto& w : pool.workers) line.nodes += w->nodes;
        line.elapsed_ms = clock_ms() - main.start_ms;
        line.pv = deepest->best_line.pv;
        line.pv_moves = deepest->best_line.pv_length;
        line.seldepth = deepest->best_seldepth;
        report(line);
    }
    return result;
}
