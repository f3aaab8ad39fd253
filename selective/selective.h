// The UCI program's own search: a selective alpha-beta search (pruning, reductions and
// extensions chosen by measurement) with a staged move order and the ordering memory of
// today's strong engines, over the engine core's position, generators, make and unmake,
// exchange evaluation and transposition table. It uses engine/ and what lies below it; the
// UCI front end uses it; the xboard program never links it.
//
// All its mutable state sits in one record per search thread, a Worker, passed by reference.
#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/engine.h"
#include "nnue/nnue.h"
#include "search/search.h"

// The deepest ply the search reaches (the position record has an entry for each ply up to
// MAX_PLY): iterations stop below it.
constexpr int SELECTIVE_MAX_DEPTH = MAX_PLY - 4;

// The piece on a square as one index of both colours: colour * 8 + kind.
constexpr int PIECE_CODES = 16;
// A move's continuation index: its piece code and to-square.
constexpr int PIECE_SQUARES = PIECE_CODES * 64;

using HistoryValue = int16_t;
// Every history entry stays within +- this.
constexpr int HISTORY_LIMIT = 16384;

// One ply of the search line.
struct Frame {
    int32_t static_eval;  // NO_EVAL when the side to move is in check
    Move move;            // the move made from this ply to the next; 0 for a null move
    int32_t piece_square; // its continuation index; -1 for a null move or none
    Move killers[2];
    Move excluded;        // the move a singular test leaves out, else 0
    bool in_check;
    int32_t plies_since_null;   // moves made on the line since its last null move
    int32_t double_extensions;  // singular double extensions on the line up to here
    int32_t pv_length;
    Move pv[MAX_PLY + 1];
};

// The root moves with what the iterations learned of them.
struct RootMove {
    Move move;
    int32_t score;           // of the last search that completed it; -MATE_SCORE until then
    int32_t previous_score;  // of the iteration before
    uint64_t nodes;          // searched below it in the current iteration
    int32_t pv_length;
    Move pv[MAX_PLY + 1];
};

// The most lines of a completed iteration a worker keeps for a choice among them.
constexpr int CHOICE_LINES = 8;

// Frames before the root, so that the search may look two and four plies back from any ply.
constexpr int FRAMES_BEFORE_ROOT = 4;

struct Worker;
// The threads of one search: the main thread's worker first. Only the main thread reads the
// clock, polls the front end and reports; it sets `stop` for all when its search ends.
struct SearchTeam {
    Worker* const* workers;
    int count;
    std::atomic<bool> stop;
};

struct Worker {
    // Ordering memory, kept from search to search (emptied by clear_worker).
    HistoryValue butterfly[2][64 * 64];                       // [colour][from * 64 + to]
    HistoryValue capture_history[PIECE_CODES][64][8];         // [piece code][to][captured kind]
    HistoryValue continuation[PIECE_SQUARES][PIECE_SQUARES];  // [earlier move][this move]
    Move countermoves[PIECE_SQUARES];                         // by the move answered

    // The search line: frames[FRAMES_BEFORE_ROOT + ply].
    Frame frames[FRAMES_BEFORE_ROOT + MAX_PLY + 2];
    // The evaluation: the network (with an accumulator for each ply of the line), or the
    // hand-written terms when it is null.
    const Network* network;
    Accumulator accumulators[MAX_PLY + 2];

    RootMove root_moves[MAX_MOVES];
    int32_t root_count;
    int32_t pv_index;  // the line being searched (MultiPV)

    // The search under way.
    SearchTeam* team;       // the threads it is one of, or null for a search alone
    int32_t thread_index;   // 0: the main thread
    std::atomic<uint64_t> published_nodes;  // `nodes` as the main thread may read it
    std::atomic<int32_t> published_depth;   // `completed_depth` as the main thread may read it
    SearchResult team_result;               // a helper's answer, read once it has finished
    RootMove best_line;                     // the last completed iteration's best line
    int32_t best_seldepth;                  // and its seldepth
    // The last completed iteration's lines, best first, as many as it searched (up to
    // CHOICE_LINES): a strength level draws its move among them.
    RootMove completed_lines[CHOICE_LINES];
    int32_t completed_line_count;
    const SearchLimits* limits;
    int32_t start_ms;
    int32_t hard_deadline;  // clock value
    int32_t soft_ms;        // no new iteration after this long (scaled as the search learns)
    bool timed;             // the clock limits the search
    bool stopped;
    uint64_t nodes;
    uint64_t next_check;     // node count of the next clock and input check
    int32_t seldepth;
    int32_t completed_depth;
    int32_t root_fifty_offset;  // half-moves the game counted before its setup position
    uint32_t root_game_moves;   // game_move_count at the root
};

// Empties the ordering memory (a new game).
void clear_worker(Worker& w);
// Searches the game position within its limits, as search_position does with the classic
// search: the same limits, result and reporter. The position is left as it was.
SearchResult selective_search(Worker& w, const SearchLimits& limits, IterationReporter report);
// The same for one thread of a team, the table already aged for the search; iterations start
// at `first_depth`.
SearchResult team_search(Worker& w, const SearchLimits& limits, IterationReporter report, int first_depth);
// For the front end's poll: the search under way stops by these budgets from now on, counted
// from its start (a search begun without a time limit gets one).
void limit_selective_time(Worker& w, int32_t budget_ms, int32_t soft_budget_ms);

// ---------------------------------------------------------------------------------------------
// Threads: a pool made when the number of threads is set, each thread with its own worker
// and a stack sized for the deepest search. The caller's thread is the main thread; the
// others start from a copy of the game position and search it until the main thread's
// search ends, sharing the table.

constexpr size_t SEARCH_STACK_BYTES = size_t(16) << 20;
constexpr int MAX_THREADS = 1024;

struct SearchPool {
    std::vector<std::unique_ptr<Worker>> workers;  // [0]: the main thread's
    std::vector<pthread_t> threads;                // the others', one a worker from [1] on
    std::vector<Worker*> team_workers;
    SearchTeam team;
    std::mutex lock;
    std::condition_variable wake;  // a search to join, or the end
    std::condition_variable done;  // a thread has finished its part
    uint64_t generation = 0;       // counts the searches started
    int running = 0;               // threads still in the search under way
    bool closing = false;
    PositionRecord position;       // the game position, for the threads to copy
    SearchLimits limits;           // theirs: no clock, no poll, no report
};
// Makes the pool `threads` threads strong (the caller's one of them): the workers are made
// afresh, with empty ordering memory. False when a thread cannot be started (the pool then
// has the threads that could).
bool resize_pool(SearchPool& pool, int threads);
// Ends every thread of the pool but the caller's.
void close_pool(SearchPool& pool);
// selective_search on every thread of the pool. A search to a fixed depth ends when any
// thread has completed that depth; the answer is that of the thread that completed the
// deepest iteration (the main thread's when none went deeper, and always with several lines).
SearchResult pool_search(SearchPool& pool, const SearchLimits& limits, IterationReporter report);
// A fixed-depth search of a benchmark position, from an empty table and ordering memory.
BenchResult selective_bench_search(Worker& w, int index, int depth);
// The depth of the benchmark when none is given.
constexpr int SELECTIVE_BENCH_DEPTH = 12;
