// The transposition table: search results filed by position key, so that a position reached
// again (by another order of moves, or in the next iteration) can take its stored bound or at
// least try its stored move first. Buckets of two entries: one kept for the deepest result of
// the current search, one that every store may replace. Off (no table) until it is sized.
//
// An entry is two words: its data (the move's squares and promotion, the score, the static
// evaluation, the depth, the bound and the search's age) and the key XOR the data. Each word is
// read and written whole (relaxed atomic accesses, plain moves on x86-64), so searches on
// several threads can share the table without a lock: a reader that meets an entry half
// rewritten finds a key that is not its own and takes nothing from it.
#include <cstdlib>
#include <cstring>

#include "search/search.h"

namespace {

struct Entry {
    uint64_t check;  // key ^ data
    uint64_t data;
};
struct Bucket {
    Entry deep;    // replaced by a result at least as deep, or by any from a newer search
    Entry recent;  // replaced by every other result
};
static_assert(sizeof(Bucket) == 32, "two entries fill half a cache line");

// Without a table the buckets are one empty bucket, which nothing is stored into.
Bucket no_table[1];
Bucket* buckets = no_table;
uint64_t bucket_count = 0;
uint8_t current_age = 0;

constexpr uint8_t AGE_STEP = 1 << 2;  // the age sits above the two bound bits
constexpr uint8_t BOUND_BITS = 3;

// The data word: bits 0-15 the move (from, to, promotion), 16-31 the score, 32-47 the
// static evaluation, 48-55 the depth, 56-63 the bound and age (0: an empty entry).
struct Data {
    uint16_t move;
    int16_t score;
    int16_t eval;
    int8_t depth;
    uint8_t bound_age;
};
uint64_t pack(const Data& d) {
    return uint64_t(d.move) | uint64_t(uint16_t(d.score)) << 16 | uint64_t(uint16_t(d.eval)) << 32 |
           uint64_t(uint8_t(d.depth)) << 48 | uint64_t(d.bound_age) << 56;
}
Data unpack(uint64_t w) {
    return {uint16_t(w), int16_t(uint16_t(w >> 16)), int16_t(uint16_t(w >> 32)), int8_t(uint8_t(w >> 48)),
            uint8_t(w >> 56)};
}

uint16_t short_move(Move m) {
    return uint16_t(move_from(m) | move_to(m) << 6 | move_promotion(m) << 12);
}

// One entry as read now: its data, and whether it is the entry of `key`.
struct Seen {
    Data data;
    bool match;
};
// Relaxed atomic accesses of whole words.
uint64_t load(const uint64_t& word) { return __atomic_load_n(&word, __ATOMIC_RELAXED); }
void store(uint64_t& word, uint64_t value) { __atomic_store_n(&word, value, __ATOMIC_RELAXED); }
Seen read(const Entry& e, uint64_t key) {
    const uint64_t check = load(e.check), data = load(e.data);
    return {unpack(data), (check ^ data) == key};
}
void write(Entry& e, uint64_t key, const Data& d) {
    const uint64_t data = pack(d);
    store(e.data, data);
    store(e.check, key ^ data);
}

Bucket& bucket_of(uint64_t key) {
    // The key's high bits, scaled to the table: any bucket count works, no power of two needed.
    return buckets[uint64_t((unsigned __int128)key * bucket_count >> 64)];
}

uint8_t age_of(const Data& d) { return d.bound_age & ~BOUND_BITS; }

}  // namespace

size_t table_megabytes = 0;

bool resize_table(size_t megabytes) {
    if (megabytes == 0) {
        if (buckets != no_table) std::free(buckets);
        buckets = no_table;
        bucket_count = 0;
        table_megabytes = 0;
        return true;
    }
    const uint64_t count = uint64_t(megabytes) * (1 << 20) / sizeof(Bucket);
    // calloc hands back zeroed memory, which the system provides page by page as it is used.
    Bucket* const table = static_cast<Bucket*>(std::calloc(count, sizeof(Bucket)));
    if (table == nullptr) return false;
    if (buckets != no_table) std::free(buckets);
    buckets = table;
    bucket_count = count;
    table_megabytes = megabytes;
    current_age = 0;
    start_keeping_position_key();
    return true;
}

void clear_table() {
    std::memset(buckets, 0, bucket_count * sizeof(Bucket));
    current_age = 0;
}

void age_table() { current_age = uint8_t(current_age + AGE_STEP); }

void prefetch_table(uint64_t key) {
    if (bucket_count != 0) __builtin_prefetch(&bucket_of(key));
}

bool probe_table(uint64_t key, int entry, TableHit& hit) {
    const Bucket& b = bucket_of(key);
    Seen seen = read(b.deep, key);
    if (!seen.match || seen.data.bound_age == 0) {
        seen = read(b.recent, key);
        if (!seen.match || seen.data.bound_age == 0) return false;
    }
    const Data& d = seen.data;
    hit.move = d.move == 0 ? 0 : complete_move(d.move & 63, (d.move >> 6) & 63, d.move >> 12, entry);
    hit.score = d.score;
    hit.eval = d.eval;
    hit.depth = d.depth;
    hit.bound = d.bound_age & BOUND_BITS;
    return true;
}

void store_in_table(uint64_t key, Move move, int32_t score, int32_t depth, uint8_t bound, int32_t eval) {
    if (bucket_count == 0) return;
    Bucket& b = bucket_of(key);
    const Seen deep = read(b.deep, key);
    const bool into_deep = deep.match || deep.data.bound_age == 0 || age_of(deep.data) != current_age ||
                           depth >= deep.data.depth;
    Entry& slot = into_deep ? b.deep : b.recent;
    const Seen old = into_deep ? deep : read(b.recent, key);
    Data d;
    // A result without a move keeps the move the position had.
    d.move = move == 0 && old.match ? old.data.move : short_move(move);
    d.score = int16_t(score);
    d.eval = int16_t(eval);
    d.depth = int8_t(depth < 0 ? 0 : depth > 127 ? 127 : depth);
    d.bound_age = uint8_t(bound | current_age);
    write(slot, key, d);
}

int table_fill_per_mille() {
    if (bucket_count == 0) return 0;
    constexpr uint64_t SAMPLE = 500;  // buckets: a thousand entries
    const uint64_t n = bucket_count < SAMPLE ? bucket_count : SAMPLE;
    uint64_t used = 0;
    for (uint64_t i = 0; i < n; ++i)
        for (const Entry* e : {&buckets[i].deep, &buckets[i].recent}) {
            const Data d = unpack(load(e->data));
            used += d.bound_age != 0 && age_of(d) == current_age;
        }
    return int(used * 1000 / (2 * n));
}
