// Leaf counts of the legal move tree, with the generators, make and unmake that the searches
// run: the check of a move generator against published counts and other programs.
#include "moves/moves.h"

// Flattened: the generators, make, unmake and the check test, which this loop runs for every
// leaf, are compiled into it rather than called through their side-to-move dispatch (about a
// tenth fewer instructions; the same functions, so perft still tests what the search runs).
__attribute__((flatten)) uint64_t perft(int depth, int ply) {
    Move moves[MAX_MOVES];
    int count = generate_captures(moves, ply);
    count += generate_quiet_moves(moves + count, ply);
    uint64_t leaves = 0;
    for (int i = 0; i < count; ++i) {
        const Move move = moves[i];
        if (!make_move(move, ply + 1)) continue;
        if (!in_check(side_to_move ^ 1)) leaves += depth == 1 ? 1 : perft(depth - 1, ply + 1);
        unmake_move(move);
    }
    return leaves;
}

uint64_t perft_divide(int depth, void (*each)(Move move, uint64_t leaves)) {
    Move moves[MAX_MOVES];
    int count = generate_captures(moves, 0);
    count += generate_quiet_moves(moves + count, 0);
    uint64_t leaves = 0;
    for (int i = 0; i < count; ++i) {
        const Move move = moves[i];
        if (!make_move(move, 1)) continue;
        if (!in_check(side_to_move ^ 1)) {
            const uint64_t below = depth <= 1 ? 1 : perft(depth - 1, 1);
            each(move, below);
            leaves += below;
        }
        unmake_move(move);
    }
    return leaves;
}
