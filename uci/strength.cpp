// A strength a player can choose (UCI_LimitStrength, UCI_Elo): the own search, on one thread,
// looks at fewer nodes (the fewer the lower the level) and at a few best lines, and the move
// is drawn among the lines whose score is close to the best one's, the margin growing as the
// level falls. The draw is weighted towards the better moves, so that a weak level plays
// plausible moves rather than random ones; a line that is mated (while the best is not) is
// never drawn, and a mate found is always played.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "uci/uci.h"

namespace {

// The levels as measured: at each anchor's rating, the nodes a search looks at and the
// temperature of the draw. Between anchors the nodes are interpolated in their logarithm and
// the temperature linearly. They were placed by matches against stockfish at its own levels
// (see the README's Strength section).
struct LevelAnchor {
    int32_t elo;
    double nodes;
    double temperature_cp;
};
constexpr LevelAnchor LEVEL_ANCHORS[] = {
    {MIN_UCI_ELO, 3800, 97},
    {1550, 17300, 60},
    {1700, 82000, 21.8},
    {1900, 200000, 0},
    {MAX_UCI_ELO, 1000000, 0},  // about what full strength searches a move at 10 s + 0.1 s
};
// A move worse than the best by more than this many temperatures is never drawn.
constexpr double MOST_LOSS_IN_TEMPERATURES = 3.5;
// Lines searched for the draw.
constexpr int LEVEL_LINES = 4;

uint64_t next_random(uint64_t& state) {
    // splitmix64
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

StrengthLevel strength_level(int32_t elo) {
    elo = std::clamp(elo, MIN_UCI_ELO, MAX_UCI_ELO);
    size_t i = 1;
    while (i + 1 < std::size(LEVEL_ANCHORS) && LEVEL_ANCHORS[i].elo < elo) ++i;
    const LevelAnchor& low = LEVEL_ANCHORS[i - 1];
    const LevelAnchor& high = LEVEL_ANCHORS[i];
    const double t = double(elo - low.elo) / double(high.elo - low.elo);
    StrengthLevel level;
    level.nodes = uint32_t(std::min(low.nodes * std::pow(high.nodes / low.nodes, t), double(UINT32_MAX)));
    level.temperature_cp = low.temperature_cp + (high.temperature_cp - low.temperature_cp) * t;
    level.lines = level.temperature_cp >= 1 ? LEVEL_LINES : 1;
    return level;
}

uint64_t clock_seed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

int choose_level_line(const Worker& w, const StrengthLevel& level, uint64_t& random_state) {
    const int count = w.completed_line_count;
    if (count <= 1 || level.temperature_cp < 1) return 0;
    const int32_t best = w.completed_lines[0].score;
    if (std::abs(best) > MATE_BOUND) return 0;
    double weights[CHOICE_LINES];
    double total = 0;
    for (int i = 0; i < count; ++i) {
        const int32_t score = w.completed_lines[i].score;
        const double loss = double(best - score);
        const bool drawn = i == 0 || (score > -MATE_BOUND && loss <= MOST_LOSS_IN_TEMPERATURES * level.temperature_cp);
        weights[i] = drawn ? std::exp(-loss / level.temperature_cp) : 0;
        total += weights[i];
    }
    // A uniform number in [0, total).
    double at = double(next_random(random_state) >> 11) * 0x1.0p-53 * total;
    for (int i = 0; i < count; ++i) {
        if (at < weights[i]) return i;
        at -= weights[i];
    }
    return 0;
}
