// The learned evaluation of the UCI program's own search: a network of 768 inputs (colour,
// kind and square of every man, seen from each side) into one hidden layer per side, clipped,
// and one output. The first layer is kept as an accumulator per side that the moves made and
// unmade update by the few inputs they change. The network is built into the program (see
// nnue/network.md for how it was made). It uses board/ only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"

constexpr int NNUE_INPUTS = 768;
constexpr int NNUE_HIDDEN = 256;

// The quantisation: the first layer's weights and biases are the float ones times QA, the
// output weights times QB, the output bias times QA * QB; a clipped hidden value lies in
// [0, QA]. The output, divided by QA * QB and multiplied by NNUE_OUTPUT_SCALE, is centipawns
// for the side to move (the float network is trained so).
constexpr int NNUE_QA = 255;
constexpr int NNUE_QB = 1024;
constexpr int NNUE_OUTPUT_SCALE = 400;

// The first layer's sums of the position, from each side's point of view: [WHITE] sees the
// board as it stands, [BLACK] with the ranks mirrored and the colours exchanged.
struct Accumulator {
    alignas(64) int16_t values[2][NNUE_HIDDEN];
};

struct Network {
    alignas(64) int16_t feature_weights[NNUE_INPUTS][NNUE_HIDDEN];
    alignas(64) int16_t feature_bias[NNUE_HIDDEN];
    alignas(64) int16_t output_weights[2][NNUE_HIDDEN];  // [0]: the side to move's half
    int32_t output_bias;
};

// The input of a man of `colour` and `kind` on `square`, seen from `perspective`.
constexpr int nnue_input(int perspective, int colour, int kind, Square square) {
    const int own = colour == perspective ? 0 : 1;
    const Square seen = perspective == WHITE ? square : square ^ 56;
    return own * 384 + (kind - 1) * 64 + seen;
}

// The network built into the program.
const Network& built_in_network();
// Reads a network file (the layout nnue/network.md gives) into `network`; false when the bytes
// are not one.
bool read_network(const unsigned char* bytes, size_t size, Network& network);

// The accumulator of the position on the board, from scratch.
void refresh_accumulator(const Network& net, Accumulator& acc);
// The child's accumulator from the parent's, for `move` just made by `mover`.
void update_accumulator(const Network& net, const Accumulator& parent, Accumulator& child, Move move, int mover);
// The evaluation in centipawns for `side` to move.
int network_evaluate(const Network& net, const Accumulator& acc, int side);
