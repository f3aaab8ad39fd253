// The training record: one position with its search score and its game's result, in 32 bytes
// (the layout: tools/datagen/README.md).
#pragma once

#include <cstdint>
#include <cstring>

#include "board/board.h"

struct TrainingRecord {
    uint64_t occupied;    // bit s: a man stands on square s (0 = h1 ... 63 = a8)
    uint8_t men[16];      // 4 bits a man, in ascending square order, low half first: colour * 8 + kind
    int16_t score;        // the search's score, centipawns, for the side to move
    int8_t result;        // the game's result for the side to move: 1 won, 0 drawn, -1 lost
    uint8_t side_to_move; // 1 white, 0 black
    uint32_t game;        // the game's number (its random plies come from it and the seed)
};
static_assert(sizeof(TrainingRecord) == 32, "the record is 32 bytes");

inline bool is_quiet_move(Move m) { return move_captured(m) == NO_PIECE && move_promotion(m) == NO_PIECE; }

// The record of the position on the board (result still to be filled in).
inline TrainingRecord make_record(int score, uint32_t game) {
    TrainingRecord r;
    std::memset(&r, 0, sizeof r);
    r.occupied = board.white_pieces | board.black_pieces;
    int n = 0;
    for (Bitboard set = r.occupied; set; set &= set - 1, ++n) {
        const Square s = __builtin_ctzll(set);
        const int colour = (board.white_pieces >> s) & 1;
        const uint8_t code = uint8_t(colour * 8 + board.mailbox[s]);
        r.men[n / 2] |= uint8_t(n % 2 == 0 ? code : code << 4);
    }
    r.score = int16_t(score);
    r.side_to_move = uint8_t(side_to_move);
    r.game = game;
    return r;
}
