// Pawn structure: placement, isolation from enemy pawns, support from the neighbouring
// files, passed pawns, knight outposts and doubled pawns; on the way, the pawns of each file
// and the open and half-open file sets that the piece and king terms read.
//
// Most of it depends on the two pawn sets alone (and on the phase, whose weights are fixed for
// a search), and a search meets the same few pawn structures again and again: that part is
// kept in a fixed table keyed by the two sets themselves. What reads other men (the passed
// pawns' attackers, blockers, rooks and kings, the knights on the outposts) is computed at
// every call, from the passed pawns the entry holds and the knights beside the pawns.
#include <array>
#include <cstring>

#include "eval/eval.h"
#include "eval/eval_tables.h"
#include "eval/side.h"

thread_local constinit Bitboard open_files = 0;
thread_local constinit Bitboard white_half_open_files = 0;
thread_local constinit Bitboard black_half_open_files = 0;
thread_local constinit int32_t white_pawns_on_file[8]{};
thread_local constinit int32_t black_pawns_on_file[8]{};

namespace {

// The tables of one colour's pawns.
template <int C>
struct PawnTables;

template <>
struct PawnTables<WHITE> {
    static constexpr const SquareTable& placement = white_pawn_table;
    static constexpr const SquareTable& passed = white_passed_table;
    static constexpr const Bitboard* passed_mask = white_passed_mask;
    static constexpr const Bitboard* behind_span = black_front_span;
    static constexpr const Bitboard* front_h = white_front_h;
    static constexpr const Bitboard* front_a = white_front_a;
    static constexpr int outpost_h = 7;  // the knight's square beside the pawn's front span
    static constexpr int outpost_a = 9;
    // The most advanced of a set of White's pawns.
    static int most_advanced(Bitboard b) { return highest_bit(b); }
    // Rank index counted from the colour's own back rank.
    static int relative_rank(Square s) { return rank_of[s]; }
};

template <>
struct PawnTables<BLACK> {
    static constexpr const SquareTable& placement = black_pawn_table;
    static constexpr const SquareTable& passed = black_passed_table;
    static constexpr const Bitboard* passed_mask = black_passed_mask;
    static constexpr const Bitboard* behind_span = white_front_span;
    static constexpr const Bitboard* front_h = black_front_h;
    static constexpr const Bitboard* front_a = black_front_a;
    static constexpr int outpost_h = -9;
    static constexpr int outpost_a = -7;
    static int most_advanced(Bitboard b) { return lowest_bit(b); }
    static int relative_rank(Square s) { return 7 - rank_of[s]; }
};

// Support of the pawn on sq from the neighbouring file through square n (sq - 1 or sq + 1):
// 1 when no own pawn stands behind on that file, or when an enemy pawn stands in the square
// range between the most advanced of them and n.
// With `symmetric`, the squares between are those of the file, not the range of square numbers
// that the specified test reads.
template <int C>
inline bool unsupported(Square n, Bitboard own_pawns, Bitboard enemy_pawns, bool symmetric) {
    using T = PawnTables<C>;
    const Bitboard behind = own_pawns & T::behind_span[n];
    if (!behind) return true;
    const int s = T::most_advanced(behind);
    Bitboard between = C == WHITE ? span_between[s][n] : span_between[n][s];
    if (symmetric)
        between = C == WHITE ? white_front_span[s] & black_front_span[n] : black_front_span[s] & white_front_span[n];
    return (enemy_pawns & between) != 0;
}

// What the pawn sets alone decide, for the key (the two sets and the phase), in one cache
// line. Files are kept as bytes, bit f for file index f, and turned into square sets when read.
struct alignas(64) PawnEntry {
    Bitboard white_pawns, black_pawns;
    Bitboard passed[2];   // by colour
    uint32_t generation;  // the entry counts only while this is the table's
    int32_t score;        // White's point of view
    uint8_t phase;
    uint8_t files[2];     // by colour: the files holding a pawn of that colour
    uint8_t pawns_on_file[2][8];
};
static_assert(sizeof(PawnEntry) == 64);

constexpr int PAWN_CACHE_BITS = 12;
constexpr int PAWN_CACHE_SIZE = 1 << PAWN_CACHE_BITS;
// Odd multipliers that spread each pawn set over the top bits, which pick the entry.
constexpr uint64_t WHITE_PAWN_SPREAD = 0x9E3779B97F4A7C15;
constexpr uint64_t BLACK_PAWN_SPREAD = 0xC2B2AE3D27D4EB4F;

// Each thread's own, as the position is.
thread_local constinit PawnEntry pawn_cache[PAWN_CACHE_SIZE]{};
thread_local constinit uint32_t pawn_cache_generation = 1;  // entries of another generation are empty

// The squares of the files named by a byte of files.
constexpr auto squares_of_files = [] {
    std::array<Bitboard, 256> table{};
    for (int files = 0; files < 256; ++files)
        for (int f = 0; f < 8; ++f)
            if (files & (1 << f)) table[files] |= Bitboard(0x0101010101010101) << f;
    return table;
}();

// The pawn-only part of colour C's pawns, from C's own point of view, recording C's passed
// pawns and pawns per file in the entry.
template <int C>
int pawn_shape_score(const EvalParams& p, PawnEntry& e) {
    using S = Side<C>;
    using E = Side<1 - C>;
    using T = PawnTables<C>;
    const Bitboard own_pawns = board.*S::pawns;
    const Bitboard enemy_pawns = board.*E::pawns;
    int score = 0;

    for (Bitboard set = own_pawns; set;) {
        const Square sq = pop_highest(set);
        const int f = file_of[sq];
        if (p.game_phase != ENDGAME_PHASE) score += T::placement[sq];
        ++e.pawns_on_file[C][f];
        e.files[C] |= uint8_t(1 << f);
        if (!(enemy_pawns & adjacent_files[sq])) score += p.unopposed_pawn_penalty;
        if (f > 0 && unsupported<C>(sq - 1, own_pawns, enemy_pawns, p.symmetric))
            score += p.unsupported_pawn_penalty;
        if (f < 7 && unsupported<C>(sq + 1, own_pawns, enemy_pawns, p.symmetric))
            score += p.unsupported_pawn_penalty;
        if (!(enemy_pawns & T::passed_mask[sq])) e.passed[C] |= square_bit(sq);
    }
    return score;
}

// What an entry was filled under: the phase, and the symmetric form above it.
inline uint8_t cache_tag(const EvalParams& p) { return uint8_t(p.game_phase | p.symmetric << 2); }

// Fills the entry for the pawns on the board.
void fill_pawn_entry(const EvalParams& p, PawnEntry& e) {
    e = PawnEntry{};
    e.white_pawns = board.white_pawns;
    e.black_pawns = board.black_pawns;
    e.generation = pawn_cache_generation;
    e.phase = cache_tag(p);
    int score = pawn_shape_score<WHITE>(p, e) - pawn_shape_score<BLACK>(p, e);

    const int doubled = p.doubled_pawn_penalty;
    for (int f = 0; f < 8; ++f) {
        const int w = e.pawns_on_file[WHITE][f], b = e.pawns_on_file[BLACK][f];
        if (w > 1) score += doubled * w;
        if (b > 1) score -= doubled * b;
    }
    e.score = score;
}

// The entry of the pawns on the board under the weights of `p`, filled when the table does
// not hold it. The phase (and the symmetric form) moves the entry, so that the same pawns
// under two phases' weights (the tapered evaluation takes both) have an entry each.
const PawnEntry& pawn_entry(const EvalParams& p) {
    const Bitboard white = board.white_pawns, black = board.black_pawns;
    const uint8_t tag = cache_tag(p);
    PawnEntry& e = pawn_cache[((white * WHITE_PAWN_SPREAD ^ black * BLACK_PAWN_SPREAD) >>
                               (64 - PAWN_CACHE_BITS)) ^ tag];
    if (e.generation != pawn_cache_generation || e.white_pawns != white ||
        e.black_pawns != black || e.phase != tag)
        fill_pawn_entry(p, e);
    return e;
}

// The terms of colour C's pawns that read other men, from C's own point of view: the passed
// pawns' attackers, blockers, rooks and kings, and the knight outposts.
template <int C>
int pawn_men_score(const EvalParams& p, const PawnEntry& entry) {
    using S = Side<C>;
    using E = Side<1 - C>;
    using T = PawnTables<C>;
    const int bonus = p.passed_pawn_bonus;
    const Bitboard enemy_knights = board.*E::knights;
    const Bitboard enemy_men = board.*E::pieces;
    const Square enemy_king = board.*E::king_square;
    const bool enemy_has_no_pieces = (board.*E::minor_count | board.*E::major_count) == 0;
    int score = 0;

    for (Bitboard set = entry.passed[C]; set;) {
        const Square sq = pop_highest(set);
        const Bitboard attackers = attackers_of(sq);
        if (!attackers)
            score += T::passed[sq] / 2 + bonus;
        else if (popcount(attackers & board.*S::pieces) >= popcount(attackers & enemy_men))
            score += T::passed[sq] + bonus;
        const Square stop = sq + S::forward;
        if (enemy_knights & square_bit(stop))
            score -= 8;
        else if (enemy_men & square_bit(stop))
            score -= 4;
        if (board.*S::rooks & T::behind_span[sq]) score += 10;
        if (board.*E::rooks & T::behind_span[sq]) score -= 8;
        if (enemy_king == stop) score -= 10;
        if (enemy_has_no_pieces) {
            const int e = T::relative_rank(sq) + std::abs(file_of[sq] - file_of[enemy_king]) - 7;
            if (e > 0) score += 20 * e;
        }
    }

    // A knight beside an own pawn's path, where no enemy pawn can ever drive it away: on the
    // square outpost_h or outpost_a ahead of the pawn. The squares are plain numbers (a shift
    // of the pawn set): on the edge files they wrap round to the far side.
    const Bitboard own_pawns = board.*S::pawns, enemy_pawns = board.*E::pawns;
    const Bitboard own_knights = board.*S::knights;
    // The symmetric form leaves out the squares that wrap round to the far side.
    const Bitboard h_pawns = p.symmetric ? own_pawns & ~file_mask[H1] : own_pawns;
    const Bitboard a_pawns = p.symmetric ? own_pawns & ~file_mask[A1] : own_pawns;
    for (Bitboard set = own_knights & shift_squares<T::outpost_h>(h_pawns); set;) {
        const Square k = pop_highest(set);
        if (!(enemy_pawns & T::front_h[k - T::outpost_h])) score += 10;
    }
    for (Bitboard set = own_knights & shift_squares<T::outpost_a>(a_pawns); set;) {
        const Square k = pop_highest(set);
        if (!(enemy_pawns & T::front_a[k - T::outpost_a])) score += 10;
    }
    return score;
}

}  // namespace

void clear_pawn_cache() {
    if (++pawn_cache_generation == 0) {  // after 2^32 clears: start the count again
        for (PawnEntry& e : pawn_cache) e = PawnEntry{};
        pawn_cache_generation = 1;
    }
}

int evaluate_pawns(int ply) { return evaluate_pawns_with(eval_params, ply); }

int evaluate_pawns_with(const EvalParams& p, int) {
    const PawnEntry& e = pawn_entry(p);
    const int white_files = e.files[WHITE], black_files = e.files[BLACK];
    open_files = squares_of_files[uint8_t(~(white_files | black_files))];
    white_half_open_files = squares_of_files[black_files & ~white_files];
    black_half_open_files = squares_of_files[white_files & ~black_files];
    uint8_t counts[2][8];
    std::memcpy(counts, e.pawns_on_file, sizeof counts);
    for (int f = 0; f < 8; ++f) {
        white_pawns_on_file[f] = counts[WHITE][f];
        black_pawns_on_file[f] = counts[BLACK][f];
    }
    return e.score + pawn_men_score<WHITE>(p, e) - pawn_men_score<BLACK>(p, e);
}
