// The root of the selective search: the legal moves of the game position, iterative
// deepening with aspiration windows that start narrow and widen on failure, several best
// lines (MultiPV), a root restricted to given moves, the time a move takes stretched or cut by
// the stability of the best move and the share of the nodes spent on it, and the answer.
#include <algorithm>
#include <cstring>

#include "eval/eval.h"
#include "selective/internal.h"

namespace {

constexpr int ASPIRATION_DEPTH = 4;   // iterations from this one on start with a window
constexpr int ASPIRATION_MARGIN = 20;
// Iterations with the same best move before the time scale is at its lowest.
constexpr int MOST_STABILITY = 6;

// The legal moves of the game position (those of `search_moves` when it names any).
void gather_root_moves(Worker& w, const SearchLimits& limits) {
    Move list[MAX_MOVES];
    int count = generate_captures(list, 0);
    count += generate_quiet_moves(list + count, 0);
    w.root_count = 0;
    for (int i = 0; i < count; ++i) {
        const Move m = list[i];
        if (limits.search_move_count > 0 &&
            std::find(limits.search_moves, limits.search_moves + limits.search_move_count, m) ==
                limits.search_moves + limits.search_move_count)
            continue;
        if (!make_move(m, 1)) continue;
        const bool legal = !in_check(side_to_move ^ 1);
        unmake_move(m);
        if (!legal) continue;
        RootMove& r = w.root_moves[w.root_count++];
        r.move = m;
        r.score = r.previous_score = -MATE_SCORE;
        r.nodes = 0;
        r.pv_length = 1;
        r.pv[0] = m;
    }
}

// Root moves best first: by the score of this iteration, then by the one before (a move not
// completed in this iteration keeps its earlier place). Stable.
void sort_root_moves(RootMove* first, RootMove* last) {
    std::stable_sort(first, last, [](const RootMove& a, const RootMove& b) {
        return a.score != b.score ? a.score > b.score : a.previous_score > b.previous_score;
    });
}

// One pass over the root moves from the line being searched on.
int search_root(Worker& w, int alpha, int beta, int depth) {
    Frame& f = frame_at(w, 1);
    f.pv_length = 0;
    f.in_check = in_check(side_to_move);
    f.static_eval = f.in_check ? NO_EVAL : static_evaluation(w, 1);
    frame_at(w, 2).killers[0] = frame_at(w, 2).killers[1] = 0;
    count_and_check(w);
    const int side = side_to_move;
    int best = -MATE_SCORE;
    for (int i = w.pv_index; i < w.root_count; ++i) {
        RootMove& r = w.root_moves[i];
        const Move m = r.move;
        const uint64_t nodes_before = w.nodes;
        make_move(m, 1);  // legal: gathered so
        follow_move(w, 1, m, side);
        Frame& child = frame_at(w, 2);
        f.move = m;
        f.piece_square = piece_square(m, side);
        child.plies_since_null = f.plies_since_null + 1;
        child.double_extensions = 0;
        child.excluded = 0;
        const int first = i == w.pv_index;
        int score;
        if (first) {
            score = -node_search(w, -beta, -alpha, depth - 1, 2, false);
        } else {
            // Late quiet moves are looked at a ply shallower first.
            const int reduced = depth >= 3 && i - w.pv_index >= 4 && is_quiet(m) && !in_check(side_to_move)
                                    ? depth - 2
                                    : depth - 1;
            score = -node_search(w, -alpha - 1, -alpha, reduced, 2, true);
            if (score > alpha && reduced < depth - 1)
                score = -node_search(w, -alpha - 1, -alpha, depth - 1, 2, true);
            if (score > alpha && score < beta) score = -node_search(w, -beta, -alpha, depth - 1, 2, false);
        }
        unmake_move(m);
        r.nodes += w.nodes - nodes_before;
        if (w.stopped) return 0;
        if (first || score > alpha) {
            r.score = score;
            r.pv[0] = m;
            std::copy(child.pv, child.pv + child.pv_length, r.pv + 1);
            r.pv_length = child.pv_length + 1;
        } else {
            r.score = -MATE_SCORE;
        }
        if (score > best) {
            best = score;
            if (score > alpha) {
                if (score >= beta) break;
                alpha = score;
            }
        }
    }
    return best;
}

// The best line's answer at the end: the reply it expects, or the one the table holds for
// the position after the move.
Move expected_reply(const RootMove& best) {
    if (best.pv_length >= 2) return best.pv[1];
    if (!make_move(best.move, 1)) return 0;
    Move reply = 0;
    TableHit hit;
    if (probe_table(position_key, 1, hit) && is_pseudo_legal(hit.move, 1) && make_move(hit.move, 2)) {
        if (!in_check(side_to_move ^ 1)) reply = hit.move;
        unmake_move(hit.move);
    }
    unmake_move(best.move);
    return reply;
}

void report_lines(Worker& w, IterationReporter report, int lines, int depth) {
    if (!report) return;
    const int32_t elapsed = clock_ms() - w.start_ms;
    for (int i = 0; i < lines; ++i) {
        const RootMove& r = w.root_moves[i];
        IterationReport line = {};
        line.depth = depth;
        line.line = lines > 1 ? i + 1 : 0;
        line.score = r.score;
        line.nodes = team_nodes(w);
        line.elapsed_ms = elapsed;
        line.pv = r.pv;
        line.pv_moves = r.pv_length;
        line.seldepth = w.seldepth;
        report(line);
    }
}

// How much of the soft budget this iteration's outcome asks for: more while the best move
// changes or takes a small share of the nodes, less once it has stood for several iterations
// and takes nearly all of them.
double time_scale(int stability, double best_share) {
    const double stable = 1.4 - 0.1 * std::min(stability, MOST_STABILITY);
    const double focused = (1.5 - best_share) * 1.3;
    return std::clamp(stable * focused, 0.35, 2.5);
}

}  // namespace

void limit_selective_time(Worker& w, int32_t budget_ms, int32_t soft_budget_ms) {
    w.timed = true;
    const int64_t at = int64_t(w.start_ms) + budget_ms;
    w.hard_deadline = int32_t(at > INT32_MAX ? INT32_MAX : at);
    w.soft_ms = soft_budget_ms;
}

SearchResult selective_search(Worker& w, const SearchLimits& limits, IterationReporter report) {
    w.team = nullptr;
    w.thread_index = 0;
    age_table();
    return team_search(w, limits, report, 1);
}

SearchResult team_search(Worker& w, const SearchLimits& limits, IterationReporter report, int first_depth) {
    w.limits = &limits;
    w.start_ms = clock_ms();
    w.timed = false;
    w.soft_ms = 0;
    if (!limits.infinite) limit_selective_time(w, std::min(limits.budget_ms, budget_cap_ms), limits.soft_budget_ms);
    else if (budget_cap_ms != INT32_MAX) limit_selective_time(w, budget_cap_ms, 0);
    w.stopped = false;
    w.nodes = 0;
    w.next_check = 0;
    w.seldepth = 0;
    w.completed_depth = 0;
    w.root_fifty_offset = setup_fifty_count;
    w.pv_index = 0;
    w.completed_line_count = 0;
    for (int i = 0; i < FRAMES_BEFORE_ROOT + 2; ++i) {
        Frame& f = w.frames[i];
        f.static_eval = NO_EVAL;
        f.move = 0;
        f.piece_square = -1;
        f.excluded = 0;
        f.double_extensions = 0;
        // The game before the root counts for repetitions.
        f.plies_since_null = MAX_PLY + GAME_MOVES_SIZE;
    }
    start_keeping_position_key();
    if (w.network) refresh_accumulator(*w.network, w.accumulators[1]);

    gather_root_moves(w, limits);
    SearchResult result = {0, 0, -MATE_SCORE, 0, false, GAME_GOES_ON, w.root_count};
    if (w.root_count == 0) {
        result.game_end = in_check(side_to_move) ? CHECKMATE : STALEMATE;
        return result;
    }
    if (w.root_count == 1) {
        result.move = w.root_moves[0].move;
        return result;
    }

    const int lines = std::min(std::max(limits.lines, 1), w.root_count);
    const int max_depth = std::clamp(limits.max_depth, 1, SELECTIVE_MAX_DEPTH);
    RootMove best = w.root_moves[0];
    int stability = 0;
    for (int depth = std::min(first_depth, max_depth); depth <= max_depth; ++depth) {
        // A helper stays ahead of the main thread: it starts no iteration that the main
        // thread is already on.
        if (w.thread_index != 0 && w.team)
            depth = std::clamp(w.team->workers[0]->published_depth.load(std::memory_order_relaxed) + 2, depth,
                               max_depth);
        for (int i = 0; i < w.root_count; ++i) {
            w.root_moves[i].previous_score = w.root_moves[i].score;
            w.root_moves[i].nodes = 0;
        }
        const uint64_t nodes_before = w.nodes;
        w.seldepth = 0;
        for (w.pv_index = 0; w.pv_index < lines && !w.stopped; ++w.pv_index) {
            const int expected = w.root_moves[w.pv_index].previous_score;
            int delta = ASPIRATION_MARGIN;
            int alpha = -MATE_SCORE, beta = MATE_SCORE;
            if (depth >= ASPIRATION_DEPTH && std::abs(expected) < MATE_BOUND) {
                alpha = std::max(expected - delta, -MATE_SCORE);
                beta = std::min(expected + delta, MATE_SCORE);
            }
            for (;;) {
                const int score = search_root(w, alpha, beta, depth);
                sort_root_moves(w.root_moves + w.pv_index, w.root_moves + w.root_count);
                if (w.stopped) break;
                if (score <= alpha) {
                    beta = (alpha + beta) / 2;
                    alpha = std::max(score - delta, -MATE_SCORE);
                } else if (score >= beta) {
                    beta = std::min(score + delta, MATE_SCORE);
                } else {
                    break;
                }
                delta += delta / 2;
            }
            sort_root_moves(w.root_moves, w.root_moves + w.pv_index + 1);
        }
        if (w.stopped) break;

        w.completed_depth = depth;
        if (w.team) w.published_depth.store(depth, std::memory_order_relaxed);
        stability = w.root_moves[0].move == best.move ? stability + 1 : 0;
        best = w.root_moves[0];
        w.best_line = best;
        w.best_seldepth = w.seldepth;
        w.completed_line_count = std::min(lines, CHOICE_LINES);
        std::copy(w.root_moves, w.root_moves + w.completed_line_count, w.completed_lines);
        report_lines(w, report, lines, depth);

        // A mate found at a depth well beyond its distance: no deeper iteration finds a
        // shorter one.
        const int mate_plies = MATE_SCORE - std::abs(best.score);
        if (std::abs(best.score) > MATE_BOUND && depth >= 2 * mate_plies + 2) break;
        if (w.timed && w.soft_ms != 0) {
            const uint64_t spent = w.nodes - nodes_before;
            const double share = spent == 0 ? 1.0 : double(best.nodes) / double(spent);
            if (clock_ms() - w.start_ms >= w.soft_ms * time_scale(stability, share)) break;
        }
    }
    w.limits = nullptr;

    result.completed = w.completed_depth > 0;
    // Stopped before any iteration completed: the move the partial one ordered first.
    result.move = result.completed ? best.move : w.root_moves[0].move;
    result.score = result.completed ? best.score : -MATE_SCORE;
    result.depth = w.completed_depth;
    result.expected_reply = result.completed ? expected_reply(best) : 0;
    return result;
}

BenchResult selective_bench_search(Worker& w, int index, int depth) {
    reset_engine();
    clear_table();
    clear_worker(w);
    setup_position(bench_position(index));
    SearchLimits limits = {};
    limits.max_depth = depth;
    limits.infinite = true;  // no clock stop: a fixed-depth search
    const int32_t start = clock_ms();
    const SearchResult searched = selective_search(w, limits, nullptr);
    BenchResult result;
    result.move = searched.move;
    result.ms = clock_ms() - start;
    result.nodes = int32_t(w.nodes);
    return result;
}
