// Game phase, decided once from the root position before each search, and the weights of
// the evaluation that go with it.
#include "eval/eval.h"
#include "moves/moves.h"

EvalParams eval_params;

namespace {

struct PhaseWeights {
    int32_t bishop_mobility, rook_mobility, knight_mobility;
    int32_t doubled_pawn, unopposed_pawn, unsupported_pawn, passed_pawn;
    int32_t seventh_rank, seventh_rank_pair;
};

// By phase: opening, middlegame, endgame.
constexpr PhaseWeights phase_weights[3] = {
    {1, 1, 1, -13, -8, -5, 3, 8, 3},
    {3, 2, 3, -15, -10, -8, 10, 8, 3},
    {3, 3, 3, -18, -13, -12, 16, 15, 5},
};

}  // namespace

// Counts minor and major pieces of both colours and stores the count in eval_params; with six or
// fewer, no queens or four or fewer pieces give the endgame (five or six with a queen give the
// middlegame).
int decide_game_phase() {
    const int pieces = board.white_minor_count + board.black_minor_count +
                       board.white_major_count + board.black_major_count;
    eval_params.phase_piece_count = pieces;
    if (pieces <= 6) {
        if ((board.white_queens | board.black_queens) == 0) return ENDGAME_PHASE;
        return pieces <= 4 ? ENDGAME_PHASE : MIDDLEGAME_PHASE;
    }
    // Any castling right kept in the first history entry, with at most 32 game moves, gives the
    // opening before the pawn and piece counts are read.
    if ((board.history[0].castling & 15) && game_move_count <= 32) return OPENING_PHASE;
    if (board.white_pawn_count + board.black_pawn_count < 10 || pieces < 8 ||
        game_move_count > 22)
        return MIDDLEGAME_PHASE;
    return OPENING_PHASE;
}

// Every field not set here stays zero, symmetric included; phase indexes phase_weights, so it must
// be 0, 1 or 2.
EvalParams phase_params(int phase) {
    const PhaseWeights& w = phase_weights[phase];
    EvalParams p = {};
    p.game_phase = phase;
    p.bishop_mobility_weight = w.bishop_mobility;
    p.rook_mobility_weight = w.rook_mobility;
    p.knight_mobility_weight = w.knight_mobility;
    p.doubled_pawn_penalty = w.doubled_pawn;
    p.unopposed_pawn_penalty = w.unopposed_pawn;
    p.unsupported_pawn_penalty = w.unsupported_pawn;
    p.passed_pawn_bonus = w.passed_pawn;
    p.seventh_rank_bonus = w.seventh_rank;
    p.seventh_rank_pair_bonus = w.seventh_rank_pair;
    return p;
}

void set_game_phase() {
    const int phase = decide_game_phase();
    // phase_params rebuilds every field, so the count just written by decide_game_phase is carried
    // over.
    const int32_t pieces = eval_params.phase_piece_count;
    eval_params = phase_params(phase);
    eval_params.phase_piece_count = pieces;
    // Clearing the pawn table keeps entries filled before this call from being read.
    clear_pawn_cache();
}
