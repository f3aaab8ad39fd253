// The staged move picker: what a node most likely cuts off with comes first, and nothing is
// generated or ordered before it is needed.
#include "selective/internal.h"

namespace {

// The victim's value weighs this much more than the capture history in a capture's score.
constexpr int32_t VICTIM_WEIGHT = 32;
constexpr int32_t CAPTURE_HISTORY_DIVISOR = 16;

int32_t capture_score(const Worker& w, Move m, int side) {
    // The score is the victim's value plus any promoted piece's value, times 32, plus the capture
    // history over 16. For example, a victim worth 300 with a history of 1600 scores 300 * 32 +
    // 1600 / 16 = 9700.
    const int promotion = move_promotion(m);
    const int captured = move_captured(m);
    return (piece_value[captured] + piece_value[promotion]) * VICTIM_WEIGHT +
           w.capture_history[piece_code(m, side)][move_to(m)][captured] / CAPTURE_HISTORY_DIVISOR;
}

// Brings the highest score of [next, end) to `next`.
void select_best(MovePicker& p) {
    // Strict comparison keeps the earliest of equal scores. Picking one move per call avoids
    // ordering captures that a cutoff never reaches.
    int best = p.next;
    for (int i = p.next + 1; i < p.end; ++i)
        if (p.scores[i] > p.scores[best]) best = i;
    std::swap(p.moves[p.next], p.moves[best]);
    std::swap(p.scores[p.next], p.scores[best]);
}

// Stable insertion sort of [first, end), highest score first.
void sort_descending(MovePicker& p, int first, int end) {
    for (int i = first + 1; i < end; ++i) {
        const Move m = p.moves[i];
        const int32_t s = p.scores[i];
        int j = i;
        // The strict `<` stops before equal scores, so quiet moves with the same history keep
        // their generation order.
        for (; j > first && p.scores[j - 1] < s; --j) {
            p.moves[j] = p.moves[j - 1];
            p.scores[j] = p.scores[j - 1];
        }
        p.moves[j] = m;
        p.scores[j] = s;
    }
}

bool tried_early(const MovePicker& p, Move m) {
    // The quiet stage uses this so that the table move, killers and countermove, already returned,
    // are not given twice.
    return m == p.table_move || m == p.killer_1 || m == p.killer_2 || m == p.countermove;
}

// A quiet move remembered from elsewhere that the position allows and that no earlier stage
// has given.
bool usable_quiet(const MovePicker& p, Move m) {
    // This reads `p.table_move`, so `start_picker` must set that before it picks the killers and
    // countermove.
    return m != 0 && is_quiet(m) && m != p.table_move && is_pseudo_legal(m, p.entry);
}

}  // namespace

void start_picker(MovePicker& p, Worker& w, int ply, Move table_move, bool captures_only) {
    // History entry `ply - 1` is the position being searched. It is used for generation and for
    // pseudo-legality checks.
    p.entry = ply - 1;
    p.side = side_to_move;
    p.captures_only = captures_only;
    p.skip_quiets = false;
    p.bad_count = 0;
    p.next = p.end = 0;
    // A stored move the position does not allow is dropped, and so is a quiet move when only
    // captures are wanted. Either way the picker starts at capture generation.
    if (table_move != 0 && (!is_pseudo_legal(table_move, p.entry) || (captures_only && is_quiet(table_move))))
        table_move = 0;
    p.table_move = table_move;
    p.stage = table_move != 0 ? STAGE_TABLE_MOVE : STAGE_GENERATE_CAPTURES;
    p.killer_1 = p.killer_2 = p.countermove = 0;
    // The quiescence search gets no killers or countermove, so the quiet-move stages have nothing
    // to return.
    if (captures_only) return;
    const Frame& f = frame_at(w, ply);
    const Frame& previous = frame_at(w, ply - 1);
    if (usable_quiet(p, f.killers[0])) p.killer_1 = f.killers[0];
    if (usable_quiet(p, f.killers[1]) && f.killers[1] != p.killer_1) p.killer_2 = f.killers[1];
    // A negative piece square marks a frame with no move to answer, such as after a null move or
    // before the root.
    if (previous.piece_square >= 0) {
        const Move counter = w.countermoves[previous.piece_square];
        if (counter != p.killer_1 && counter != p.killer_2 && usable_quiet(p, counter))
            p.countermove = counter;
    }
}

Move next_move(MovePicker& p, Worker& w, int) {
    for (;;) {
        // Each stage either returns a move, or advances `p.stage` and loops. A return of 0 ends
        // the node.
        switch (p.stage) {
            case STAGE_TABLE_MOVE:
                p.stage = STAGE_GENERATE_CAPTURES;
                return p.table_move;

            case STAGE_GENERATE_CAPTURES:
                // `captures_end` is kept so that the quiet moves can be generated after the
                // captures in the same array.
                p.end = p.captures_end = generate_captures(p.moves, p.entry);
                p.next = 0;
                for (int i = 0; i < p.end; ++i) p.scores[i] = capture_score(w, p.moves[i], p.side);
                p.stage = STAGE_GOOD_CAPTURES;
                break;

            case STAGE_GOOD_CAPTURES:
                while (p.next < p.end) {
                    select_best(p);
                    const Move m = p.moves[p.next++];
                    if (m == p.table_move) continue;
                    // A queen promotion is always worth a look; an under-promotion and a
                    // capture that loses material wait for the end (or are dropped).
                    const int promotion = move_promotion(m);
                    const bool good = promotion == QUEEN ||
                                      (promotion == NO_PIECE && exchange_value(m) >= 0);
                    if (good) return m;
                    // `bad_count` is always below `p.next` here, so the list of losing captures,
                    // compacted to the front, only overwrites slots already taken.
                    p.moves[p.bad_count++] = m;
                }
                // In captures-only mode the losing captures and under-promotions are dropped, not
                // tried last.
                if (p.captures_only) {
                    p.stage = STAGE_DONE;
                    break;
                }
                p.stage = STAGE_KILLER_1;
                break;

            case STAGE_KILLER_1:
                // The stage is advanced before the return, so the next call resumes at the
                // following stage.
                p.stage = STAGE_KILLER_2;
                if (p.killer_1 != 0) return p.killer_1;
                break;

            case STAGE_KILLER_2:
                p.stage = STAGE_COUNTERMOVE;
                if (p.killer_2 != 0) return p.killer_2;
                break;

            case STAGE_COUNTERMOVE:
                p.stage = STAGE_GENERATE_QUIETS;
                if (p.countermove != 0) return p.countermove;
                break;

            case STAGE_GENERATE_QUIETS:
                // Quiet moves start after the captures, which leaves the losing captures at
                // indices below `bad_count` intact.
                p.next = p.captures_end;
                p.end = p.captures_end;
                // When the caller has already asked to skip quiet moves, they are neither
                // generated nor scored.
                if (!p.skip_quiets) {
                    p.end += generate_quiet_moves(p.moves + p.captures_end, p.entry);
                    for (int i = p.next; i < p.end; ++i)
                        p.scores[i] = quiet_history(w, p.entry + 1, p.moves[i], p.side);
                    sort_descending(p, p.next, p.end);
                }
                p.stage = STAGE_QUIETS;
                break;

            case STAGE_QUIETS:
                // `skip_quiets` is tested on each pass, so the caller can cut the quiet moves off
                // partway through.
                while (!p.skip_quiets && p.next < p.end) {
                    const Move m = p.moves[p.next++];
                    if (!tried_early(p, m)) return m;
                }
                p.next = 0;
                p.stage = STAGE_BAD_CAPTURES;
                break;

            case STAGE_BAD_CAPTURES:
                while (p.next < p.bad_count) {
                    const Move m = p.moves[p.next++];
                    if (m != p.table_move) return m;
                }
                p.stage = STAGE_DONE;
                break;

            // Once the picker reaches `STAGE_DONE`, every further call returns 0.
            default:
                return 0;
        }
    }
}
