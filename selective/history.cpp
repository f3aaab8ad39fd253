// The ordering memory: a butterfly history (by colour, from and to), continuation histories
// (this move after the move one and two plies back), a capture history (by piece, to-square
// and victim), two killers a ply and a countermove for each move answered. A move that cuts
// off gains; the moves tried before it lose; every entry saturates toward +-HISTORY_LIMIT.
#include <cstdlib>
#include <cstring>

#include "selective/internal.h"

namespace {

// The bonus of a cutoff at `depth`.
int history_bonus(int depth) {
    const int bonus = 250 * depth - 200;
    return bonus < 50 ? 50 : bonus > 1500 ? 1500 : bonus;
}

// Moves the entry by `bonus`, less the more it already is in that direction.
void nudge(HistoryValue& entry, int bonus) {
    entry = HistoryValue(entry + bonus - entry * std::abs(bonus) / HISTORY_LIMIT);
}

// The continuation rows of the moves one and two plies before `ply` (null when none).
void continuation_rows(Worker& w, int ply, HistoryValue*& one, HistoryValue*& two) {
    const int a = frame_at(w, ply - 1).piece_square, b = frame_at(w, ply - 2).piece_square;
    one = a >= 0 ? w.continuation[a] : nullptr;
    two = b >= 0 ? w.continuation[b] : nullptr;
}

void nudge_quiet(Worker& w, int ply, Move m, int side, int bonus) {
    nudge(w.butterfly[side][move_from(m) * 64 + move_to(m)], bonus);
    HistoryValue *one, *two;
    continuation_rows(w, ply, one, two);
    const int index = piece_square(m, side);
    if (one) nudge(one[index], bonus);
    if (two) nudge(two[index], bonus);
}

void nudge_capture(Worker& w, Move m, int side, int bonus) {
    nudge(w.capture_history[piece_code(m, side)][move_to(m)][move_captured(m)], bonus);
}

}  // namespace

void clear_worker(Worker& w) {
    std::memset(w.butterfly, 0, sizeof w.butterfly);
    std::memset(w.capture_history, 0, sizeof w.capture_history);
    std::memset(w.continuation, 0, sizeof w.continuation);
    std::memset(w.countermoves, 0, sizeof w.countermoves);
    for (Frame& f : w.frames) f.killers[0] = f.killers[1] = 0;
}

int quiet_history(const Worker& w, int ply, Move m, int side) {
    int score = w.butterfly[side][move_from(m) * 64 + move_to(m)];
    const int a = w.frames[FRAMES_BEFORE_ROOT + ply - 1].piece_square;
    const int b = w.frames[FRAMES_BEFORE_ROOT + ply - 2].piece_square;
    const int index = piece_square(m, side);
    if (a >= 0) score += w.continuation[a][index];
    if (b >= 0) score += w.continuation[b][index];
    return score;
}

void update_histories(Worker& w, int ply, int depth, Move best, const Move* quiets, int quiet_count,
                      const Move* captures, int capture_count) {
    const int side = side_to_move;
    const int bonus = history_bonus(depth);
    if (is_quiet(best)) {
        nudge_quiet(w, ply, best, side, bonus);
        for (int i = 0; i < quiet_count; ++i)
            if (quiets[i] != best) nudge_quiet(w, ply, quiets[i], side, -bonus);
        Frame& f = frame_at(w, ply);
        if (f.killers[0] != best) {
            f.killers[1] = f.killers[0];
            f.killers[0] = best;
        }
        const int previous = frame_at(w, ply - 1).piece_square;
        if (previous >= 0) w.countermoves[previous] = best;
    } else {
        nudge_capture(w, best, side, bonus);
    }
    for (int i = 0; i < capture_count; ++i)
        if (captures[i] != best) nudge_capture(w, captures[i], side, -bonus);
}
