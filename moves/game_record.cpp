// The record of the moves played: the game's moves followed by the current search line.
#include <cstring>

#include "moves/moves.h"

thread_local constinit Move game_moves[GAME_MOVES_SIZE]{};
thread_local constinit int32_t game_move_count = 0;
thread_local constinit uint64_t key_before_move[GAME_MOVES_SIZE]{};
thread_local constinit bool keep_position_key = false;

namespace {
// Room a search line may take behind the game's moves (it never goes past ply 60).
constexpr int SEARCH_ROOM = 64;
// How many of the latest moves survive when the record is compacted.
constexpr int KEPT_MOVES = 256;
}  // namespace

// The record is read in two ways only: its count, which the game phase compares with 22 and
// 32 and the recapture tests with 0 and 1, so that every count above 32 is treated alike; and
// its latest moves, the last two for the recapture tests and at most `fifty` + 1 <= 256 for the
// repetition walk. So once a game move would leave less room than a search line needs,
// keeping just the latest 256 moves at the front changes nothing that can be observed, and a
// game of any length never writes past the end of the array.
void save_position(PositionRecord& r) {
    r.board = board;
    r.castling_rules = castling_rules;
    r.side_to_move = side_to_move;
    r.material = material;
    r.position_key = position_key;
    r.keep_position_key = keep_position_key;
    r.game_move_count = game_move_count;
    std::memcpy(r.game_moves, game_moves, sizeof(Move) * game_move_count);
    std::memcpy(r.key_before_move, key_before_move, sizeof(uint64_t) * game_move_count);
}

void load_position(const PositionRecord& r) {
    board = r.board;
    castling_rules = r.castling_rules;
    side_to_move = r.side_to_move;
    material = r.material;
    position_key = r.position_key;
    keep_position_key = r.keep_position_key;
    game_move_count = r.game_move_count;
    std::memcpy(game_moves, r.game_moves, sizeof(Move) * r.game_move_count);
    std::memcpy(key_before_move, r.key_before_move, sizeof(uint64_t) * r.game_move_count);
}

void start_keeping_position_key() {
    if (!keep_position_key) position_key = compute_position_key(0);
    keep_position_key = true;
}

void keep_recent_game_moves() {
    if (GAME_MOVES_SIZE - (game_move_count + 1) >= SEARCH_ROOM) return;
    std::memmove(game_moves, game_moves + game_move_count - KEPT_MOVES, KEPT_MOVES * sizeof(Move));
    std::memmove(key_before_move, key_before_move + game_move_count - KEPT_MOVES,
                 KEPT_MOVES * sizeof(uint64_t));
    game_move_count = KEPT_MOVES;
}
