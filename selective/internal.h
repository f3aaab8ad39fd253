// What the files of the selective search share: the move picker, the ordering memory's
// updates, the draw tests and the node search.
#pragma once

#include "selective/selective.h"

inline Frame& frame_at(Worker& w, int ply) { return w.frames[FRAMES_BEFORE_ROOT + ply]; }

// The static evaluation of the position at `ply` for the side to move: the network's, or the
// tapered hand-written one.
int static_evaluation(Worker& w, int ply);
// After `m` (0: a null move) was made by `side` from `ply`: the accumulator of ply + 1.
inline void follow_move(Worker& w, int ply, Move m, int side) {
    if (w.network == nullptr) return;
    if (m == 0) w.accumulators[ply + 1] = w.accumulators[ply];
    else update_accumulator(*w.network, w.accumulators[ply], w.accumulators[ply + 1], m, side);
}

// A move's piece code (colour * 8 + kind) and continuation index, for the side to move
// before it is made.
inline int piece_code(Move m, int side) { return side * 8 + move_piece(m); }
inline int piece_square(Move m, int side) { return piece_code(m, side) * 64 + move_to(m); }

inline bool is_quiet(Move m) { return move_captured(m) == NO_PIECE && move_promotion(m) == NO_PIECE; }

// Exchange value of a capture or quiet move for the side to move (an en-passant capture wins
// its pawn: the exchange evaluation sees an empty square there; castling, whose king steps
// onto no attacked square, risks nothing, and in Chess960 its to-square holds its own rook).
inline int exchange_value(Move m) {
    if (move_special(m) == SPECIAL_EN_PASSANT) return piece_value[PAWN];
    if (move_special(m) == SPECIAL_CASTLING) return 0;
    return static_exchange(move_from(m), move_to(m));
}

// ---------------------------------------------------------------------------------------------
// The staged move picker: the table move before anything is generated, then the captures that
// do not lose material (best victim first, capture history breaking ties), the two killers,
// the countermove, the quiet moves by their histories, and last the losing captures. With
// `captures_only` (quiescence) it yields the table move and the captures and promotions, the
// losing ones dropped.

enum PickStage {
    STAGE_TABLE_MOVE,
    STAGE_GENERATE_CAPTURES,
    STAGE_GOOD_CAPTURES,
    STAGE_KILLER_1,
    STAGE_KILLER_2,
    STAGE_COUNTERMOVE,
    STAGE_GENERATE_QUIETS,
    STAGE_QUIETS,
    STAGE_BAD_CAPTURES,
    STAGE_DONE,
};

struct MovePicker {
    Move moves[MAX_MOVES];
    int32_t scores[MAX_MOVES];
    int stage;
    int next, end;      // the moves of the current stage
    int bad_count;      // losing captures, kept at the front of the list
    int captures_end;   // where the captures end and the quiet moves begin
    bool captures_only;
    bool skip_quiets;   // set by the search once later quiet moves would be pruned anyway
    Move table_move, killer_1, killer_2, countermove;
    int entry;          // history entry of the position
    int side;
};

void start_picker(MovePicker& p, Worker& w, int ply, Move table_move, bool captures_only);
// The next move to try, or 0 when none is left. Moves are pseudo-legal.
Move next_move(MovePicker& p, Worker& w, int ply);
// The stage of the move next_move returned last: a good or a losing capture, or other.
inline bool picked_losing_capture(const MovePicker& p) { return p.stage == STAGE_BAD_CAPTURES; }

// ---------------------------------------------------------------------------------------------
// Ordering memory.

// The score of a quiet move at `ply` from its histories.
int quiet_history(const Worker& w, int ply, Move m, int side);
// After a node at `ply` cut off with `best`: the best move's histories rewarded, those of the
// moves tried before it punished, killers and countermove kept.
void update_histories(Worker& w, int ply, int depth, Move best, const Move* quiets, int quiet_count,
                      const Move* captures, int capture_count);

// ---------------------------------------------------------------------------------------------
// Draws and mates.

// The half-moves without a capture or pawn move before the position of history entry
// `entry`, the count of the game's setup position included.
int fifty_count(const Worker& w, int entry);
// The position at `ply` repeats an earlier one so that it counts as a draw: once within the
// search, or twice in the game before it.
bool repeated(const Worker& w, int ply);

inline int mated_at(int ply) { return ply - MATE_SCORE; }
inline int mate_at(int ply) { return MATE_SCORE - ply; }

// ---------------------------------------------------------------------------------------------
// The searches.

int node_search(Worker& w, int alpha, int beta, int depth, int ply, bool cut_node);
int quiescence(Worker& w, int alpha, int beta, int ply);
// Counts a node and, every so many, checks the clock, the node limit and the front end's poll
// (the main thread), or whether the main thread has stopped (the others).
bool count_and_check(Worker& w);
// The nodes of the thread's search, with those of the other threads of its team.
uint64_t team_nodes(const Worker& w);
// Whether a thread of the team other than the main one has completed an iteration of `depth`.
bool helper_reached(const SearchTeam& team, int depth);
