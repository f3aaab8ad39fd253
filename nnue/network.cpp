// The network: its file, the one built into the program, and the accumulator arithmetic.
// The loops are written plainly and compiled twice, for processors with AVX2 and for any
// x86-64, the program choosing at its start; both give the same integers.
#include <cstring>

#include "nnue/nnue.h"

// The network file, built into the program's read-only data.
asm(".section .rodata\n"
    ".balign 64\n"
    ".global bitrook_network_data\n"
    "bitrook_network_data:\n"
    ".incbin \"" BITROOK_NETWORK_FILE "\"\n"
    ".global bitrook_network_end\n"
    "bitrook_network_end:\n"
    ".previous\n");
extern "C" const unsigned char bitrook_network_data[];
extern "C" const unsigned char bitrook_network_end[];

namespace {

constexpr char MAGIC[4] = {'B', 'R', 'N', 'N'};
constexpr uint32_t VERSION = 1;
constexpr size_t HEADER_BYTES = 12;  // magic, version, hidden size

uint32_t read_u32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void read_i16(const unsigned char*& p, int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i, p += 2) out[i] = int16_t(uint16_t(p[0] | p[1] << 8));
}

// The two loops, written once and compiled for AVX2 and for any x86-64; the program picks one
// when it starts. (A choice by the loader, through an indirect function, would run before the
// sanitizers are ready.)
[[gnu::always_inline]] inline void add_sub_body(int16_t* out, const int16_t* in, const int16_t* add_a,
                                                const int16_t* add_b, const int16_t* sub_a, const int16_t* sub_b) {
    for (int i = 0; i < NNUE_HIDDEN; ++i) out[i] = int16_t(in[i] + add_a[i] + add_b[i] - sub_a[i] - sub_b[i]);
}

[[gnu::always_inline]] inline int32_t clipped_dot_body(const int16_t* values, const int16_t* weights) {
    int32_t sum = 0;
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
        const int16_t v = values[i] < 0 ? 0 : values[i] > NNUE_QA ? int16_t(NNUE_QA) : values[i];
        sum += int32_t(v) * weights[i];
    }
    return sum;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void add_sub_avx2(int16_t* out, const int16_t* in, const int16_t* add_a,
                                                  const int16_t* add_b, const int16_t* sub_a, const int16_t* sub_b) {
    add_sub_body(out, in, add_a, add_b, sub_a, sub_b);
}
__attribute__((target("avx2"))) int32_t clipped_dot_avx2(const int16_t* values, const int16_t* weights) {
    return clipped_dot_body(values, weights);
}
const bool has_avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

void add_sub(int16_t* out, const int16_t* in, const int16_t* add_a, const int16_t* add_b, const int16_t* sub_a,
             const int16_t* sub_b) {
#if defined(__x86_64__)
    if (has_avx2) return add_sub_avx2(out, in, add_a, add_b, sub_a, sub_b);
#endif
    add_sub_body(out, in, add_a, add_b, sub_a, sub_b);
}

int32_t clipped_dot(const int16_t* values, const int16_t* weights) {
#if defined(__x86_64__)
    if (has_avx2) return clipped_dot_avx2(values, weights);
#endif
    return clipped_dot_body(values, weights);
}

// A row of zeros, for the changes a move does not make.
alignas(64) const int16_t no_change[NNUE_HIDDEN] = {};

struct Change {
    const int16_t* rows[2][2];  // [added or taken away][first, second]
};

}  // namespace

bool read_network(const unsigned char* bytes, size_t size, Network& net) {
    const size_t expected = HEADER_BYTES + 2 * (size_t(NNUE_INPUTS) * NNUE_HIDDEN + NNUE_HIDDEN + 2 * NNUE_HIDDEN) + 4;
    if (size != expected || std::memcmp(bytes, MAGIC, 4) != 0 || read_u32(bytes + 4) != VERSION ||
        read_u32(bytes + 8) != uint32_t(NNUE_HIDDEN))
        return false;
    const unsigned char* p = bytes + HEADER_BYTES;
    read_i16(p, &net.feature_weights[0][0], size_t(NNUE_INPUTS) * NNUE_HIDDEN);
    read_i16(p, net.feature_bias, NNUE_HIDDEN);
    read_i16(p, &net.output_weights[0][0], 2 * NNUE_HIDDEN);
    net.output_bias = int32_t(read_u32(p));
    return true;
}

const Network& built_in_network() {
    static const Network* const net = [] {
        static Network loaded;
        const size_t size = size_t(bitrook_network_end - bitrook_network_data);
        if (!read_network(bitrook_network_data, size, loaded)) std::memset(&loaded, 0, sizeof loaded);
        return &loaded;
    }();
    return *net;
}

void refresh_accumulator(const Network& net, Accumulator& acc) {
    for (int perspective = 0; perspective < 2; ++perspective) {
        int16_t* values = acc.values[perspective];
        std::memcpy(values, net.feature_bias, sizeof net.feature_bias);
        for (Square s = 0; s < 64; ++s) {
            const int kind = board.mailbox[s];
            if (kind == NO_PIECE) continue;
            const int colour = (board.white_pieces >> s) & 1 ? WHITE : BLACK;
            add_sub(values, values, net.feature_weights[nnue_input(perspective, colour, kind, s)], no_change,
                    no_change, no_change);
        }
    }
}

void update_accumulator(const Network& net, const Accumulator& parent, Accumulator& child, Move move, int mover) {
    const Square from = move_from(move), to = move_to(move);
    const int piece = move_piece(move), captured = move_captured(move), promotion = move_promotion(move);
    const int enemy = mover ^ 1;
    for (int perspective = 0; perspective < 2; ++perspective) {
        const auto row = [&](int colour, int kind, Square s) {
            return net.feature_weights[nnue_input(perspective, colour, kind, s)];
        };
        Change c = {{{row(mover, promotion ? promotion : piece, to), no_change}, {row(mover, piece, from), no_change}}};
        if (move_special(move) == SPECIAL_CASTLING && castling_rules.by_rook_square) {
            // Chess960 castling, the king onto its rook: both land on their castled squares.
            const bool short_wing = to < from;
            const Square first = mover == WHITE ? H1 : H8;
            c.rows[0][0] = row(mover, KING, first + (short_wing ? G1 : C1));
            c.rows[0][1] = row(mover, ROOK, first + (short_wing ? F1 : D1));
            c.rows[1][1] = row(mover, ROOK, to);
        } else if (captured != NO_PIECE) {
            const Square taken = move_special(move) == SPECIAL_EN_PASSANT ? (mover == WHITE ? to - 8 : to + 8) : to;
            c.rows[1][1] = row(enemy, captured, taken);
        } else if (piece == KING && (from == E1 || from == E8) && (to == from - 2 || to == from + 2)) {
            // Castling: the rook goes from its corner to the square the king passed.
            const Square corner = to < from ? from - 3 : from + 4;
            const Square rook_to = to < from ? from - 1 : from + 1;
            c.rows[0][1] = row(mover, ROOK, rook_to);
            c.rows[1][1] = row(mover, ROOK, corner);
        }
        add_sub(child.values[perspective], parent.values[perspective], c.rows[0][0], c.rows[0][1], c.rows[1][0],
                c.rows[1][1]);
    }
}

int network_evaluate(const Network& net, const Accumulator& acc, int side) {
    const int32_t sum = clipped_dot(acc.values[side], net.output_weights[0]) +
                        clipped_dot(acc.values[side ^ 1], net.output_weights[1]) + net.output_bias;
    return int(int64_t(sum) * NNUE_OUTPUT_SCALE / (NNUE_QA * NNUE_QB));
}
