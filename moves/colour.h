// The fields of one colour, named by their role, so that the generators and make/unmake are
// written once as templates over the colour. Each member is a constant pointer into the Board
// record: `board.*Own::pawns` compiles to a direct access of the field, with no branch.
#pragma once

#include "board/board.h"

template <int C>
struct Colour {
    static constexpr bool white = C == WHITE;
    static constexpr int side = C;
    static constexpr int other = white ? BLACK : WHITE;

    static constexpr Bitboard Board::*pieces = white ? &Board::white_pieces : &Board::black_pieces;
    static constexpr Bitboard Board::*pawns = white ? &Board::white_pawns : &Board::black_pawns;
    static constexpr Bitboard Board::*knights = white ? &Board::white_knights : &Board::black_knights;
    static constexpr Bitboard Board::*bishops = white ? &Board::white_bishops : &Board::black_bishops;
    static constexpr Bitboard Board::*rooks = white ? &Board::white_rooks : &Board::black_rooks;
    static constexpr Bitboard Board::*queens = white ? &Board::white_queens : &Board::black_queens;

    // Each kind's set, by PieceType, for make and unmake. The king has no set of its own: its
    // slot (like slot 0) names the colour set and is never used.
    static constexpr Bitboard Board::*kind_sets[7] = {pieces, pawns, knights, bishops,
                                                      rooks,  queens, pieces};

    static constexpr uint8_t Board::*pawn_count =
        white ? &Board::white_pawn_count : &Board::black_pawn_count;
    static constexpr uint8_t Board::*bishop_count =
        white ? &Board::white_bishop_count : &Board::black_bishop_count;
    static constexpr uint8_t Board::*minor_count =
        white ? &Board::white_minor_count : &Board::black_minor_count;
    static constexpr uint8_t Board::*major_count =
        white ? &Board::white_major_count : &Board::black_major_count;
    static constexpr uint8_t Board::*king_square =
        white ? &Board::white_king_square : &Board::black_king_square;

    // Material is kept from white's side: white's gains add, black's subtract.
    static constexpr int32_t sign = white ? 1 : -1;

    // Pawn geometry: one step forward, the captures toward the h-file and the a-file, the
    // rank a pawn promotes from, the rank it lands on after its first step, and the last rank.
    static constexpr int forward = white ? 8 : -8;
    static constexpr int toward_h = white ? 7 : -9;
    static constexpr int toward_a = white ? 9 : -7;
    static constexpr Square seventh_rank_square = white ? 48 : 8;
    static constexpr Square third_rank_square = white ? 16 : 40;
    static constexpr Square last_rank_square = white ? 56 : 0;

    // Castling: the king's home, the corners, the castled squares and the castling-byte bits.
    static constexpr Square king_home = white ? E1 : E8;
    static constexpr Square short_corner = white ? H1 : H8;
    static constexpr Square long_corner = white ? A1 : A8;
    static constexpr Square short_king_to = white ? G1 : G8;
    static constexpr Square long_king_to = white ? C1 : C8;
    static constexpr Square short_rook_to = white ? F1 : F8;
    static constexpr Square long_rook_to = white ? D1 : D8;
    static constexpr Square long_knight_square = white ? B1 : B8;  // empty, may be attacked
    static constexpr uint8_t short_right = white ? 1 : 4;
    static constexpr uint8_t long_right = white ? 2 : 8;
    static constexpr uint8_t both_rights = short_right | long_right;
    static constexpr uint8_t castled_short = white ? 16 : 64;
    static constexpr uint8_t castled_long = white ? 32 : 128;
    static constexpr Move castle_short_move = white ? WHITE_CASTLE_KING_SIDE : BLACK_CASTLE_KING_SIDE;
    static constexpr Move castle_long_move = white ? WHITE_CASTLE_QUEEN_SIDE : BLACK_CASTLE_QUEEN_SIDE;
};

// The counts that a man of `kind` of colour C belongs to, moved by `delta` (+1 or -1).
template <int C>
inline void add_to_counts(int kind, int delta) {
    using Own = Colour<C>;
    board.*Own::pawn_count = uint8_t(board.*Own::pawn_count + delta * (kind == PAWN));
    board.*Own::bishop_count = uint8_t(board.*Own::bishop_count + delta * (kind == BISHOP));
    board.*Own::minor_count =
        uint8_t(board.*Own::minor_count + delta * (kind == KNIGHT || kind == BISHOP));
    board.*Own::major_count =
        uint8_t(board.*Own::major_count + delta * (kind == ROOK || kind == QUEEN));
}

// By PieceType: every square for the kinds in rooks_queens (or bishops_queens), none for the
// others, to mask a square's bit in those sets without a branch.
constexpr Bitboard straight_kinds[8] = {0, 0, 0, 0, ~Bitboard(0), ~Bitboard(0), 0, 0};
constexpr Bitboard diagonal_kinds[8] = {0, 0, 0, ~Bitboard(0), 0, ~Bitboard(0), 0, 0};

// Chess960 castling (castling_rules.by_rook_square): the move word of colour C's castling on
// `wing`, the king taking its own rook, and whether the position allows it.
template <int C>
inline Move castling_by_rook_move(int wing) {
    return encode_move(castling_rules.king_home[C], castling_rules.rook_home[C][wing], NO_PIECE,
                       SPECIAL_CASTLING, KING, 0);
}
// The squares from a to b on one rank, both included.
constexpr Bitboard rank_span(Square a, Square b) {
    const Square low = a < b ? a : b, high = a < b ? b : a;
    return (Bitboard(2) << high) - (Bitboard(1) << low);
}
// The right held; every square the king and the rook cross or land on empty but for the two
// of them; no square of the king's way, from its home to its target, attacked. (A castling that
// leaves the king attacked through the rook's vacated home is refused by the legality test
// after make, as any move that leaves the king attacked.)
template <int C>
bool castling_by_rook_allowed(int wing, uint8_t rights) {
    using Own = Colour<C>;
    if (!(rights & castling_right(C, wing))) return false;
    const Square king = castling_rules.king_home[C], rook = castling_rules.rook_home[C][wing];
    const Square king_to = wing == SHORT_WING ? Own::short_king_to : Own::long_king_to;
    const Square rook_to = wing == SHORT_WING ? Own::short_rook_to : Own::long_rook_to;
    const Bitboard crossed = (rank_span(king, king_to) | rank_span(rook, rook_to)) &
                             ~(square_bit(king) | square_bit(rook));
    if (crossed & (board.white_pieces | board.black_pieces)) return false;
    for (Bitboard way = rank_span(king, king_to); way;) {
        const Square s = __builtin_ctzll(way);
        way &= way - 1;
        if (square_attacked(s, C)) return false;
    }
    return true;
}

// Shifts a set of squares by a signed square distance (positive: toward a8).
template <int Distance>
constexpr Bitboard shift_squares(Bitboard b) {
    if constexpr (Distance >= 0) return b << Distance;
    else return b >> -Distance;
}

// Takes the highest square out of a non-empty set. The bit is cleared by arithmetic rather
// than a set_mask look-up: every loop that walks a set waits on this step, and a shift is
// quicker than a load.
inline Square pop_highest(Bitboard& set) {
    const Square s = highest_square(set);
    set ^= Bitboard(1) << s;
    return s;
}
// Takes the lowest square out of a non-empty set.
inline Square pop_lowest(Bitboard& set) {
    const Square s = __builtin_ctzll(set);
    set &= set - 1;
    return s;
}

// Square s in all three rotated occupancy sets.
inline void set_rotated(Square s) {
    board.occupied_r90 |= rot90_bit[s];
    board.occupied_a1h8 |= a1h8_bit[s];
    board.occupied_h1a8 |= h1a8_bit[s];
}
inline void clear_rotated(Square s) {
    board.occupied_r90 &= ~rot90_bit[s];
    board.occupied_a1h8 &= ~a1h8_bit[s];
    board.occupied_h1a8 &= ~h1a8_bit[s];
}
// A man leaves `from` for `to` in the three rotated sets (`to` may already be occupied).
inline void move_rotated(Square from, Square to) {
    board.occupied_r90 = (board.occupied_r90 & ~rot90_bit[from]) | rot90_bit[to];
    board.occupied_a1h8 = (board.occupied_a1h8 & ~a1h8_bit[from]) | a1h8_bit[to];
    board.occupied_h1a8 = (board.occupied_h1a8 & ~h1a8_bit[from]) | h1a8_bit[to];
}

// Chess960 castling and its unmaking: colour C's king and rook leave their squares together,
// then land on theirs (either may land where one of them stood).
template <int C>
inline void relocate_king_and_rook(Square king, Square rook, Square king_to, Square rook_to) {
    using Own = Colour<C>;
    const Bitboard before = square_bit(king) | square_bit(rook);
    const Bitboard after = square_bit(king_to) | square_bit(rook_to);
    board.*Own::pieces = (board.*Own::pieces & ~before) | after;
    board.*Own::rooks = (board.*Own::rooks & ~square_bit(rook)) | square_bit(rook_to);
    board.rooks_queens = (board.rooks_queens & ~square_bit(rook)) | square_bit(rook_to);
    board.mailbox[king] = NO_PIECE;
    board.mailbox[rook] = NO_PIECE;
    board.mailbox[king_to] = KING;
    board.mailbox[rook_to] = ROOK;
    board.*Own::king_square = uint8_t(king_to);
    clear_rotated(king);
    clear_rotated(rook);
    set_rotated(king_to);
    set_rotated(rook_to);
}

// The moves of colour C's knights, bishops, rooks, queens and king onto `targets` (enemy men
// for the captures, empty squares for the quiet moves): the groups in that order, each
// group's men and each man's targets highest first. The captured kind is what the mailbox
// holds on the to-square; the quiet moves (Captures false) need not look: it is 0.
template <int C, bool Captures>
Move* add_piece_moves(Move* out, Bitboard targets) {
    using Own = Colour<C>;
    auto add = [&out](Square from, Bitboard to_set, int piece) {
        while (to_set) {
            const Square to = pop_highest(to_set);
            *out++ = encode_move(from, to, Captures ? board.mailbox[to] : NO_PIECE, 0, piece, 0);
        }
    };
    for (Bitboard set = board.*Own::knights; set;) {
        const Square from = pop_highest(set);
        add(from, knight_moves[from] & targets, KNIGHT);
    }
    for (Bitboard set = board.*Own::bishops; set;) {
        const Square from = pop_highest(set);
        add(from, diagonal_attacks(from) & targets, BISHOP);
    }
    for (Bitboard set = board.*Own::rooks; set;) {
        const Square from = pop_highest(set);
        add(from, straight_attacks(from) & targets, ROOK);
    }
    for (Bitboard set = board.*Own::queens; set;) {
        const Square from = pop_highest(set);
        add(from, (straight_attacks(from) | diagonal_attacks(from)) & targets, QUEEN);
    }
    const Square king = board.*Own::king_square;
    add(king, king_moves[king] & targets, KING);
    return out;
}
