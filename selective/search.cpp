// The node search below the root: principal-variation alpha-beta with the table probed before
// anything is generated, reverse futility pruning, razoring, a null move whose reduction grows
// with the depth and the margin over beta, internal iterative reduction, late move reductions
// and pruning, futility and exchange pruning, check and singular extensions; and the
// quiescence search over captures (all moves when in check) with the table probed there too.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "eval/eval.h"
#include "selective/internal.h"

namespace {

// Late move reductions: 0.75 + ln(depth) * ln(moves) / 2.25 plies, in a table built at compile
// time (the logarithm by its series, which a constant expression can evaluate).
constexpr double constexpr_log(double x) {
    // ln x = 2 atanh((x - 1) / (x + 1)), a series that converges for every x > 0.
    const double y = (x - 1) / (x + 1), y2 = y * y;
    double term = y, sum = 0;
    for (int k = 1; k < 200; k += 2) {
        sum += term / k;
        term *= y2;
    }
    return 2 * sum;
}
constexpr int REDUCTION_TABLE_SIZE = 64;
constexpr auto reductions = [] {
    // Each logarithm once: the compilers bound the work of a constant expression.
    std::array<double, REDUCTION_TABLE_SIZE> logs{};
    for (int i = 1; i < REDUCTION_TABLE_SIZE; ++i) logs[i] = constexpr_log(i);
    std::array<std::array<int8_t, REDUCTION_TABLE_SIZE>, REDUCTION_TABLE_SIZE> r{};
    for (int d = 1; d < REDUCTION_TABLE_SIZE; ++d)
        for (int m = 1; m < REDUCTION_TABLE_SIZE; ++m) r[d][m] = int8_t(0.75 + logs[d] * logs[m] / 2.25);
    return r;
}();
int reduction(int depth, int move_count) {
    return reductions[std::min(depth, REDUCTION_TABLE_SIZE - 1)][std::min(move_count, REDUCTION_TABLE_SIZE - 1)];
}

// Pruning and extension margins, in centipawns and plies.
constexpr int RAZOR_DEPTH = 3;
constexpr int RAZOR_MARGIN = 250;            // a ply
constexpr int REVERSE_FUTILITY_DEPTH = 8;
constexpr int REVERSE_FUTILITY_MARGIN = 80;  // a ply
constexpr int NULL_MOVE_DEPTH = 3;
constexpr int NULL_MOVE_MARGIN_STEP = 200;   // each of these over beta reduces a ply more
constexpr int IIR_DEPTH = 4;
constexpr int FUTILITY_DEPTH = 8;
constexpr int FUTILITY_BASE = 100;
constexpr int FUTILITY_MARGIN = 120;         // a ply
constexpr int QUIET_EXCHANGE_MARGIN = 25;    // a square of a ply
constexpr int CAPTURE_EXCHANGE_DEPTH = 6;
constexpr int CAPTURE_EXCHANGE_MARGIN = 90;  // a ply
constexpr int SINGULAR_DEPTH = 7;
constexpr int SINGULAR_MARGIN = 2;           // a ply
constexpr int DOUBLE_EXTENSION_MARGIN = 25;
constexpr int MOST_DOUBLE_EXTENSIONS = 6;
constexpr int HISTORY_REDUCTION_DIVISOR = 8192;
constexpr int QUIESCENCE_DELTA = 200;
// The clock, the node limit and the front end's poll are looked at every this many nodes.
constexpr int NODES_BETWEEN_CHECKS = 1024;
// The quiet moves and captures a node remembers having tried, for their histories.
constexpr int TRIED_ROOM = 64;

bool has_pieces(int side) {
    return side ? board.white_minor_count + board.white_major_count != 0
                : board.black_minor_count + board.black_major_count != 0;
}

// The stored score is a bound that decides against beta.
bool bound_decides(int score, uint8_t bound, int beta) {
    return (bound & (score >= beta ? LOWER_BOUND : UPPER_BOUND)) != 0;
}

// Some legal move exists at `ply` (only for the rare fifty-move draw in check).
bool any_legal_move(int ply) {
    Move list[MAX_MOVES];
    int count = generate_captures(list, ply - 1);
    count += generate_quiet_moves(list + count, ply - 1);
    for (int i = 0; i < count; ++i) {
        if (!make_move(list[i], ply)) continue;
        const bool legal = !in_check(side_to_move ^ 1);
        unmake_move(list[i]);
        if (legal) return true;
    }
    return false;
}

// The null move: the side to move passes, in history entry `ply`.
void make_null(int ply) {
    HistoryEntry& entry = board.history[ply];
    entry = board.history[ply - 1];
    position_key ^= key_words.white_to_move ^ key_words.en_passant[entry.ep_square];
    entry.ep_square = 0;
    entry.fifty = uint8_t(entry.fifty + 1);
    side_to_move ^= 1;
}
void unmake_null(int ply) {
    side_to_move ^= 1;
    position_key ^= key_words.white_to_move ^ key_words.en_passant[board.history[ply - 1].ep_square];
}

// The child's line with `m` in front becomes the line of `f`.
void extend_pv(Frame& f, const Frame& child, Move m) {
    f.pv[0] = m;
    std::copy(child.pv, child.pv + child.pv_length, f.pv + 1);
    f.pv_length = child.pv_length + 1;
}

// The frame (and accumulator) of the child reached by `m` (0: a null move) from the frame at
// `ply`.
void enter_child(Worker& w, int ply, Move m, int side) {
    follow_move(w, ply, m, side);
    Frame& f = frame_at(w, ply);
    Frame& child = frame_at(w, ply + 1);
    f.move = m;
    f.piece_square = m != 0 ? piece_square(m, side) : -1;
    child.plies_since_null = m != 0 ? f.plies_since_null + 1 : 0;
    child.double_extensions = f.double_extensions;
    child.excluded = 0;
}

}  // namespace

uint64_t team_nodes(const Worker& w) {
    uint64_t total = w.nodes;
    if (w.team)
        for (int i = 1; i < w.team->count; ++i)
            total += w.team->workers[i]->published_nodes.load(std::memory_order_relaxed);
    return total;
}

bool helper_reached(const SearchTeam& team, int depth) {
    for (int i = 1; i < team.count; ++i)
        if (team.workers[i]->published_depth.load(std::memory_order_relaxed) >= depth) return true;
    return false;
}

int static_evaluation(Worker& w, int ply) {
    if (w.network == nullptr) return evaluate_tapered(ply);
    if (insufficient_material_on_board()) return 0;
    return network_evaluate(*w.network, w.accumulators[ply], side_to_move);
}

bool count_and_check(Worker& w) {
    if (w.stopped) return false;
    if (++w.nodes < w.next_check) return true;
    w.next_check = w.nodes + NODES_BETWEEN_CHECKS;
    if (w.team) {
        w.published_nodes.store(w.nodes, std::memory_order_relaxed);
        // A thread other than the main one stops when the main one's search has ended.
        if (w.thread_index != 0) {
            w.stopped = w.team->stop.load(std::memory_order_relaxed);
            return !w.stopped;
        }
    }
    const SearchLimits& limits = *w.limits;
    if (w.team && helper_reached(*w.team, limits.max_depth)) w.stopped = true;
    if ((limits.node_limit_set && team_nodes(w) >= limits.node_limit) ||
        (w.timed && clock_ms() > w.hard_deadline) || (limits.poll != nullptr && limits.poll()))
        w.stopped = true;
    return !w.stopped;
}

int quiescence(Worker& w, int alpha, int beta, int ply) {
    Frame& f = frame_at(w, ply);
    f.pv_length = 0;
    if (!count_and_check(w)) return 0;
    w.seldepth = std::max(w.seldepth, ply);
    if (insufficient_material_on_board()) return 0;
    const bool checked = in_check(side_to_move);
    // Only a quiet move (an evasion) can lead to a position that stood before, or to the
    // fifty-move limit.
    const Move previous = frame_at(w, ply - 1).move;
    if (previous != 0 && is_quiet(previous) && move_piece(previous) != PAWN) {
        if (repeated(w, ply)) return 0;
        if (fifty_count(w, ply - 1) >= FIFTY_MOVE_PLIES) return checked && !any_legal_move(ply) ? mated_at(ply) : 0;
    }
    if (ply >= MAX_PLY - 1) return checked ? 0 : static_evaluation(w, ply);
    const bool pv_node = beta - alpha > 1;
    const int alpha_in = alpha;

    TableHit hit;
    const bool table_hit = probe_table(position_key, ply - 1, hit);
    const int table_score = table_hit ? score_from_table(hit.score, ply) : 0;
    if (!pv_node && table_hit && bound_decides(table_score, hit.bound, beta)) return table_score;

    int best = -MATE_SCORE, stand = NO_EVAL;
    if (!checked) {
        stand = table_hit && hit.eval != NO_EVAL ? hit.eval : static_evaluation(w, ply);
        int estimate = stand;
        if (table_hit && (hit.bound & (table_score > stand ? LOWER_BOUND : UPPER_BOUND)))
            estimate = table_score;
        if (estimate >= beta) return estimate;
        alpha = std::max(alpha, estimate);
        best = estimate;
    }

    MovePicker picker;
    start_picker(picker, w, ply, table_hit ? hit.move : 0, !checked);
    const int side = side_to_move;
    Move best_move = 0;
    int move_count = 0;
    for (Move m = next_move(picker, w, ply); m != 0; m = next_move(picker, w, ply)) {
        // A capture that cannot bring the score near alpha is not worth making.
        if (!checked && best > -MATE_BOUND && move_promotion(m) == NO_PIECE &&
            stand + piece_value[move_captured(m)] + QUIESCENCE_DELTA <= alpha)
            continue;
        if (!make_move(m, ply)) continue;
        if (in_check(side)) {
            unmake_move(m);
            continue;
        }
        ++move_count;
        enter_child(w, ply, m, side);
        const int score = -quiescence(w, -beta, -alpha, ply + 1);
        unmake_move(m);
        if (w.stopped) return 0;
        if (score > best) {
            best = score;
            if (score > alpha) {
                best_move = m;
                if (pv_node) extend_pv(f, frame_at(w, ply + 1), m);
                if (score >= beta) break;
                alpha = score;
            }
        }
    }
    if (checked && move_count == 0) return mated_at(ply);
    const uint8_t bound = best >= beta ? LOWER_BOUND : pv_node && best > alpha_in ? EXACT_SCORE : UPPER_BOUND;
    store_in_table(position_key, best_move, score_to_table(best, ply), 0, bound, stand);
    return best;
}

int node_search(Worker& w, int alpha, int beta, int depth, int ply, bool cut_node) {
    Frame& f = frame_at(w, ply);
    f.pv_length = 0;
    const bool checked = in_check(side_to_move);
    // A check is met a ply deeper: no node in check goes straight to the quiescence search.
    if (checked) ++depth;
    if (depth <= 0) return quiescence(w, alpha, beta, ply);
    if (!count_and_check(w)) return 0;
    w.seldepth = std::max(w.seldepth, ply);
    const bool pv_node = beta - alpha > 1;
    const int entry = ply - 1;
    const int side = side_to_move;

    if (repeated(w, ply) || insufficient_material_on_board()) return 0;
    if (fifty_count(w, entry) >= FIFTY_MOVE_PLIES)
        return checked && !any_legal_move(ply) ? mated_at(ply) : 0;
    if (ply >= MAX_PLY - 1) return checked ? 0 : static_evaluation(w, ply);
    // No line from here can end faster than a mate here, or slower than one the next ply.
    alpha = std::max(alpha, mated_at(ply));
    beta = std::min(beta, mate_at(ply + 1));
    if (alpha >= beta) return alpha;

    const Move excluded = f.excluded;
    TableHit hit;
    const bool table_hit = excluded == 0 && probe_table(position_key, entry, hit);
    const Move table_move = table_hit ? hit.move : 0;
    const int table_score = table_hit ? score_from_table(hit.score, ply) : 0;
    if (!pv_node && table_hit && hit.depth >= depth && bound_decides(table_score, hit.bound, beta))
        return table_score;

    // The static evaluation, and a better estimate from the table's bound.
    f.in_check = checked;
    int eval = NO_EVAL;
    bool improving = false;
    if (checked) {
        f.static_eval = NO_EVAL;
    } else {
        f.static_eval = table_hit && hit.eval != NO_EVAL ? hit.eval : static_evaluation(w, ply);
        eval = f.static_eval;
        if (table_hit && (hit.bound & (table_score > eval ? LOWER_BOUND : UPPER_BOUND))) eval = table_score;
        const int earlier = frame_at(w, ply - 2).static_eval != NO_EVAL ? frame_at(w, ply - 2).static_eval
                                                                         : frame_at(w, ply - 4).static_eval;
        improving = earlier == NO_EVAL || f.static_eval > earlier;
    }
    frame_at(w, ply + 1).killers[0] = frame_at(w, ply + 1).killers[1] = 0;

    if (!pv_node && !checked && excluded == 0) {
        // Razoring: far below alpha, only the captures could save the node.
        if (depth <= RAZOR_DEPTH && eval + RAZOR_MARGIN * depth < alpha) {
            const int score = quiescence(w, alpha, alpha + 1, ply);
            if (w.stopped) return 0;
            if (score <= alpha) return score;
        }
        // Reverse futility: far above beta, with depth too low for the opponent to recover.
        if (depth <= REVERSE_FUTILITY_DEPTH && eval < MATE_BOUND &&
            eval - REVERSE_FUTILITY_MARGIN * (depth - improving) >= beta)
            return eval;
        // Null move: even passing keeps the node above beta.
        if (depth >= NULL_MOVE_DEPTH && eval >= beta && f.static_eval >= beta && has_pieces(side) &&
            frame_at(w, ply - 1).move != 0 && beta > -MATE_BOUND) {
            const int r = 3 + depth / 3 + std::min((eval - beta) / NULL_MOVE_MARGIN_STEP, 3);
            enter_child(w, ply, 0, side);
            make_null(ply);
            int score = -node_search(w, -beta, 1 - beta, depth - r, ply + 1, !cut_node);
            unmake_null(ply);
            if (w.stopped) return 0;
            if (score >= beta) return score >= MATE_BOUND ? beta : score;
        }
    }
    // Without a stored move, a node expected to matter is searched a ply shallower first.
    if (depth >= IIR_DEPTH && table_move == 0 && (pv_node || cut_node)) --depth;

    MovePicker picker;
    start_picker(picker, w, ply, table_move, false);
    Move quiets[TRIED_ROOM], captures[TRIED_ROOM];
    int quiet_count = 0, capture_count = 0;
    int best = -MATE_SCORE, move_count = 0;
    Move best_move = 0;
    const int alpha_in = alpha;
    const int late_move_limit = (3 + depth * depth) / (2 - improving);
    const bool prune = has_pieces(side);

    for (Move m = next_move(picker, w, ply); m != 0; m = next_move(picker, w, ply)) {
        if (m == excluded) continue;
        const bool quiet = is_quiet(m);
        const int history = quiet ? quiet_history(w, ply, m, side) : 0;

        // Moves unlikely to matter, once a line has been found that does not lose to mate.
        if (prune && best > -MATE_BOUND) {
            const int reduced_depth = std::max(depth - 1 - reduction(depth, move_count + 1), 0);
            if (quiet) {
                if (move_count >= late_move_limit) {
                    picker.skip_quiets = true;
                    continue;
                }
                if (!checked && reduced_depth <= FUTILITY_DEPTH &&
                    f.static_eval + FUTILITY_BASE + FUTILITY_MARGIN * reduced_depth <= alpha)
                    continue;
                if (exchange_value(m) < -QUIET_EXCHANGE_MARGIN * reduced_depth * reduced_depth) continue;
            } else if (depth <= CAPTURE_EXCHANGE_DEPTH && exchange_value(m) < -CAPTURE_EXCHANGE_MARGIN * depth) {
                continue;
            }
        }

        // Singular extension: the stored move is tried alone against a lowered bound; when
        // every other move fails below it, the stored move is the node's only good one.
        int extension = 0;
        if (m == table_move && excluded == 0 && depth >= SINGULAR_DEPTH && hit.depth >= depth - 3 &&
            (hit.bound & LOWER_BOUND) && std::abs(table_score) < MATE_BOUND) {
            const int singular_beta = table_score - SINGULAR_MARGIN * depth;
            f.excluded = m;
            const int score = node_search(w, singular_beta - 1, singular_beta, (depth - 1) / 2, ply, cut_node);
            f.excluded = 0;
            if (w.stopped) return 0;
            if (score < singular_beta) {
                extension = 1;
                if (!pv_node && score < singular_beta - DOUBLE_EXTENSION_MARGIN &&
                    f.double_extensions < MOST_DOUBLE_EXTENSIONS)
                    extension = 2;
            } else if (singular_beta >= beta) {
                return singular_beta;  // several moves reach beta: the node cuts off
            } else if (table_score >= beta) {
                extension = -1;
            }
        }

        if (!make_move(m, ply)) continue;
        if (in_check(side)) {
            unmake_move(m);
            continue;
        }
        ++move_count;
        enter_child(w, ply, m, side);
        if (extension == 2) ++frame_at(w, ply + 1).double_extensions;
        prefetch_table(position_key);
        const bool gives_check = in_check(side_to_move);
        const int new_depth = depth - 1 + extension;

        int score = 0;
        if (depth >= 2 && move_count > 1 + pv_node && (quiet || picked_losing_capture(picker))) {
            int r = reduction(depth, move_count);
            r += !pv_node;
            r += cut_node;
            r += !improving;
            r -= gives_check;
            r -= m == picker.killer_1 || m == picker.killer_2 || m == picker.countermove;
            r -= history / HISTORY_REDUCTION_DIVISOR;
            const int reduced = std::clamp(new_depth - r, 1, std::max(new_depth, 1));
            score = -node_search(w, -alpha - 1, -alpha, reduced, ply + 1, true);
            if (score > alpha && reduced < new_depth)
                score = -node_search(w, -alpha - 1, -alpha, new_depth, ply + 1, !cut_node);
        } else if (!pv_node || move_count > 1) {
            score = -node_search(w, -alpha - 1, -alpha, new_depth, ply + 1, !cut_node);
        }
        if (pv_node && (move_count == 1 || score > alpha))
            score = -node_search(w, -beta, -alpha, new_depth, ply + 1, false);
        unmake_move(m);
        if (w.stopped) return 0;

        if (score > best) {
            best = score;
            if (score > alpha) {
                best_move = m;
                if (pv_node) extend_pv(f, frame_at(w, ply + 1), m);
                if (score >= beta) break;
                alpha = score;
            }
        }
        if (quiet && quiet_count < TRIED_ROOM) quiets[quiet_count++] = m;
        else if (!quiet && capture_count < TRIED_ROOM) captures[capture_count++] = m;
    }

    if (move_count == 0) return excluded != 0 ? alpha : checked ? mated_at(ply) : 0;
    if (best >= beta) update_histories(w, ply, depth, best_move, quiets, quiet_count, captures, capture_count);
    if (excluded == 0) {
        const uint8_t bound = best >= beta ? LOWER_BOUND : pv_node && best > alpha_in ? EXACT_SCORE : UPPER_BOUND;
        store_in_table(position_key, bound == UPPER_BOUND ? 0 : best_move, score_to_table(best, ply), depth,
                       bound, f.static_eval);
    }
    return best;
}
