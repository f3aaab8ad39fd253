// Draws inside the search: the fifty-move rule (counting the half-moves of the game before its
// setup position) and repetition by position key, against the search line and the game.
#include "selective/internal.h"

int fifty_count(const Worker& w, int entry) {
    const int here = board.history[entry].fifty;
    // The setup position's count goes on while no capture or pawn move has been made since.
    return here == board.history[0].fifty + entry ? here + w.root_fifty_offset : here;
}

bool repeated(const Worker& w, int ply) {
    const Frame& f = w.frames[FRAMES_BEFORE_ROOT + ply];
    int span = board.history[ply - 1].fifty;
    if (f.plies_since_null < span) span = f.plies_since_null;
    if (span > game_move_count) span = game_move_count;
    int before_root = 0;
    for (int back = 4; back <= span; back += 2) {
        if (key_before_move[game_move_count - back] != position_key) continue;
        // Once after the root, or twice at or before it.
        if (back < ply - 1 || ++before_root == 2) return true;
    }
    return false;
}
