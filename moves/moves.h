// Moves: pseudo-legal generation in two stages (captures and promotions, then quiet moves),
// and making and unmaking moves in place with the per-ply history and the move record. It
// uses board/.
#pragma once

#include "board/board.h"

// Every move list (search, quiescence, root, scratch) has room for this many moves, as many
// as any placement of men can generate, so the unguarded generators never overflow. "setboard"
// accepts any number of men of a kind, and with twenty-odd queens a side a position has well
// over 256 moves. The bound: a man on square s has at most as many moves as a queen on an
// empty board there (a knight, a king with its castlings and a pawn with its promotions have
// fewer), and those queen moves, summed over the 64 squares, come to 896 along ranks and
// files and 560 along diagonals.
constexpr int MAX_MOVES = 1456;

struct MoveList {
    Move moves[MAX_MOVES];
    int32_t scores[MAX_MOVES];
};

// Writes every pseudo-legal capture and promotion of the side to move from `moves` on, in
// the fixed group order; `ply` is the history entry of the position. Returns the count.
int generate_captures(Move* moves, int ply);
// Writes every other pseudo-legal move (castling, piece moves, pawn pushes). Returns the count.
int generate_quiet_moves(Move* moves, int ply);

// A move from elsewhere than the generators (stored, or remembered from another position):
// the move word that the generators would write for a man of the side to move going from
// `from` to `to` (promoting to `promotion`) in the position of history entry `entry`, or 0
// when no man of the side to move stands on `from`. Castling is the king's two-square step.
Move complete_move(Square from, Square to, int promotion, int entry);
// True when `m` is one of the pseudo-legal moves the generators write for the position of
// history entry `entry`.
bool is_pseudo_legal(Move m, int entry);

// Plays `move` in place, writing history entry `ply` (at least 1). Returns 0, changing
// nothing, only for a move that captures a king.
int make_move(Move move, int ply);
// Takes back the move that the last successful make_move played.
void unmake_move(Move move);

// The moves of the game followed by those of the current search line.
constexpr int GAME_MOVES_SIZE = 600;
extern thread_local constinit Move game_moves[GAME_MOVES_SIZE];
extern thread_local constinit int32_t game_move_count;
// The position key before each recorded move, for unmake to restore.
extern thread_local constinit uint64_t key_before_move[GAME_MOVES_SIZE];
// While set, make and unmake keep position_key (and the null move does); it costs them a
// sixth of perft's time, so only a search that files positions by their key sets it. Set
// it at the game position, whose key parse_fen computed or compute_position_key gives.
extern thread_local constinit bool keep_position_key;
// Sets keep_position_key, the key computed afresh for the position of history entry 0 when it
// was not kept until now.
void start_keeping_position_key();

// Called before each game move: keeps the record from ever overflowing in a long game.
void keep_recent_game_moves();

// The whole position of a thread (the board, the side to move, the material, the key and the
// record of moves with their keys), for another thread to take over: a search thread starts
// from a copy of the game position.
struct PositionRecord {
    Board board;
    CastlingRules castling_rules;
    int32_t side_to_move;
    int32_t material;
    uint64_t position_key;
    bool keep_position_key;
    int32_t game_move_count;
    Move game_moves[GAME_MOVES_SIZE];
    uint64_t key_before_move[GAME_MOVES_SIZE];
};
void save_position(PositionRecord& record);
void load_position(const PositionRecord& record);

// The leaves `depth` plies below the position of history entry `ply`: every move the generators
// write that make_move accepts and that leaves the mover's king unattacked.
uint64_t perft(int depth, int ply);
// perft below the game position, root move by root move in generation order: `each` is
// called with each legal root move and its count. Returns the total.
uint64_t perft_divide(int depth, void (*each)(Move move, uint64_t leaves));
