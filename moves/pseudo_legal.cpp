// Moves that come from elsewhere than the generators (a stored move, a killer or a reply
// remembered from another position) checked against the position, so that a search can try
// them before it generates anything: the move word completed from its squares, and the test
// that it is one of the position's pseudo-legal moves, exactly as the generators write it.
#include "moves/colour.h"
#include "moves/moves.h"

namespace {

template <int C>
Move complete(Square from, Square to, int promotion, int entry) {
    using Own = Colour<C>;
    if (!(board.*Own::pieces & square_bit(from))) return 0;
    const int piece = board.mailbox[from];
    if (castling_rules.by_rook_square) {
        // Chess960: the king onto its own rook is castling, and no king step is.
        if (piece == KING && (board.*Own::rooks & square_bit(to)))
            return encode_move(from, to, NO_PIECE, SPECIAL_CASTLING, KING, 0);
    } else if (piece == KING && from == Own::king_home && (to == Own::short_king_to || to == Own::long_king_to))
        return to == Own::short_king_to ? Own::castle_short_move : Own::castle_long_move;
    const Square ep = board.history[entry].ep_square;
    if (piece == PAWN && ep != 0 && to == ep && file_of[from] != file_of[to])
        return encode_move(from, to, PAWN, SPECIAL_EN_PASSANT, PAWN, 0);
    return encode_move(from, to, board.mailbox[to], 0, piece, promotion);
}

template <int C>
bool pseudo_legal(Move m, int entry) {
    using Own = Colour<C>;
    const Square from = move_from(m), to = move_to(m);
    const int piece = move_piece(m), captured = move_captured(m), promotion = move_promotion(m);
    const Bitboard own = board.*Own::pieces, enemy = board.*Colour<Own::other>::pieces;
    if (!(own & square_bit(from)) || board.mailbox[from] != piece || piece == NO_PIECE) return false;

    if (move_special(m) == SPECIAL_CASTLING) {
        // The generator's own conditions: the right, the squares between empty, the king's
        // path unattacked.
        const Bitboard occupied = own | enemy;
        const uint8_t rights = board.history[entry].castling;
        if (castling_rules.by_rook_square)
            return (m == castling_by_rook_move<C>(SHORT_WING) && castling_by_rook_allowed<C>(SHORT_WING, rights)) ||
                   (m == castling_by_rook_move<C>(LONG_WING) && castling_by_rook_allowed<C>(LONG_WING, rights));
        if (m == Own::castle_short_move)
            return (rights & Own::short_right) &&
                   !(occupied & (square_bit(Own::short_rook_to) | square_bit(Own::short_king_to))) &&
                   !square_attacked(Own::king_home, C) && !square_attacked(Own::short_rook_to, C) &&
                   !square_attacked(Own::short_king_to, C);
        if (m == Own::castle_long_move)
            return (rights & Own::long_right) &&
                   !(occupied & (square_bit(Own::long_rook_to) | square_bit(Own::long_king_to) |
                                 square_bit(Own::long_knight_square))) &&
                   !square_attacked(Own::long_king_to, C) && !square_attacked(Own::long_rook_to, C) &&
                   !square_attacked(Own::king_home, C);
        return false;
    }
    if (move_special(m) == SPECIAL_EN_PASSANT) {
        const Square ep = board.history[entry].ep_square;
        return piece == PAWN && captured == PAWN && promotion == 0 && ep != 0 && to == ep &&
               (to - from == Own::toward_h || to - from == Own::toward_a) &&
               file_of[from] != file_of[to] && std::abs(file_of[from] - file_of[to]) == 1;
    }
    if (move_special(m) != 0) return false;

    // The to-square holds what the move says it captures: nothing, or an enemy man.
    if (own & square_bit(to)) return false;
    if (captured == NO_PIECE ? (enemy & square_bit(to)) != 0
                             : !(enemy & square_bit(to)) || board.mailbox[to] != captured)
        return false;

    if (piece == PAWN) {
        const bool last_rank = rank_of[to] == rank_of[Own::last_rank_square];
        if (last_rank != (promotion != NO_PIECE)) return false;
        if (promotion != NO_PIECE && (promotion < KNIGHT || promotion > QUEEN)) return false;
        if (captured != NO_PIECE)
            return (to - from == Own::toward_h || to - from == Own::toward_a) &&
                   std::abs(file_of[from] - file_of[to]) == 1;
        const Bitboard empty = ~(own | enemy);
        if (to - from == Own::forward) return (empty & square_bit(to)) != 0;
        return to - from == 2 * Own::forward && rank_of[to - Own::forward] == rank_of[Own::third_rank_square] &&
               (empty & square_bit(to - Own::forward)) && (empty & square_bit(to));
    }
    if (promotion != NO_PIECE) return false;
    Bitboard reach = 0;
    switch (piece) {
        case KNIGHT: reach = knight_moves[from]; break;
        case BISHOP: reach = diagonal_attacks(from); break;
        case ROOK: reach = straight_attacks(from); break;
        case QUEEN: reach = straight_attacks(from) | diagonal_attacks(from); break;
        case KING: reach = king_moves[from]; break;
    }
    return (reach & square_bit(to)) != 0;
}

}  // namespace

Move complete_move(Square from, Square to, int promotion, int entry) {
    return side_to_move ? complete<WHITE>(from, to, promotion, entry)
                        : complete<BLACK>(from, to, promotion, entry);
}

bool is_pseudo_legal(Move m, int entry) {
    if (m == 0) return false;
    return side_to_move ? pseudo_legal<WHITE>(m, entry) : pseudo_legal<BLACK>(m, entry);
}
