// datagen: training positions from bitrook-uci's own search playing itself. Each game starts
// from a few random legal plies (its own random stream, from the seed and the game's number),
// then both sides play the move of a search limited to a number of nodes; the quiet positions
// of the game are written with the search's score and, once the game has ended, its result.
// Games run in as many processes as asked, each writing whole games to the end of the one
// file; a file that already holds games is continued (the games it holds are not played
// again), and an interrupt keeps every game already written. The record layout:
// tools/datagen/README.md.
//
//   datagen OUT_FILE [--positions N] [--games N] [--nodes N] [--seed N] [--processes N]
//                    [--random-plies N] [--hash MB]
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "eval/eval.h"
#include "selective/selective.h"
#include "tools/datagen/record.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;
void on_interrupt(int) { interrupted = 1; }

struct Options {
    const char* out = nullptr;
    int64_t positions = 5000000;   // stop once the file holds this many
    int64_t games = INT64_MAX;     // or this many games
    int64_t nodes = 3000;
    uint64_t seed = 1;
    int processes = 2;
    int random_plies = 8;
    int hash_mb = 16;
};

// Adjudication: a score this far beyond equality for this many plies in a row ends the game.
constexpr int DECISIVE_SCORE = 2500;
constexpr int DECISIVE_PLIES = 6;
constexpr int LONGEST_GAME_PLIES = 400;

std::vector<Move> legal_root_moves() {
    Move list[MAX_MOVES];
    int count = generate_captures(list, 0);
    count += generate_quiet_moves(list + count, 0);
    std::vector<Move> legal;
    for (int i = 0; i < count; ++i) {
        if (!make_move(list[i], 1)) continue;
        if (!in_check(side_to_move ^ 1)) legal.push_back(list[i]);
        unmake_move(list[i]);
    }
    return legal;
}

// Plays game `number`; its records (results filled in) are appended to `out`. False when the
// game was cut short by an interrupt or never got past its random plies.
bool play_game(Worker& worker, const Options& o, uint32_t number, std::vector<TrainingRecord>& out) {
    std::mt19937_64 random(o.seed * 0x9E3779B97F4A7C15ULL ^ (uint64_t(number) + 1) * 0xBF58476D1CE4E5B9ULL);
    setup_position(START_FEN);
    clear_table();
    clear_worker(worker);
    const int plies = o.random_plies + int(random() % 2);
    for (int i = 0; i < plies; ++i) {
        const std::vector<Move> legal = legal_root_moves();
        if (legal.empty()) return false;
        play_engine_move(legal[random() % legal.size()]);
    }
    std::vector<TrainingRecord> game;
    SearchLimits limits = {};
    limits.max_depth = SELECTIVE_MAX_DEPTH;
    limits.budget_ms = MAX_CLOCK_MS;
    limits.node_limit_set = true;
    limits.node_limit = uint32_t(o.nodes);
    limits.lines = 1;
    int result_for_white = 0;  // 1, 0, -1
    int decisive_run = 0, last_sign = 0;
    for (int ply = 0;; ++ply) {
        if (interrupted) return false;
        if (game_position_repeated() || board.history[0].fifty >= 100 || insufficient_material_on_board() ||
            ply >= LONGEST_GAME_PLIES) {
            result_for_white = 0;
            break;
        }
        const SearchResult r = selective_search(worker, limits, nullptr);
        if (r.game_end == CHECKMATE) {
            result_for_white = side_to_move == WHITE ? -1 : 1;
            break;
        }
        if (r.game_end == STALEMATE) {
            result_for_white = 0;
            break;
        }
        if (r.completed && std::abs(r.score) < MATE_BOUND && !in_check(side_to_move) && is_quiet_move(r.move))
            game.push_back(make_record(r.score, number));
        // Both sides agreeing on a decisive score for a while: the game is decided.
        const int white_score = side_to_move == WHITE ? r.score : -r.score;
        const int sign = r.completed && std::abs(r.score) >= DECISIVE_SCORE ? (white_score > 0 ? 1 : -1) : 0;
        decisive_run = sign != 0 && sign == last_sign ? decisive_run + 1 : sign != 0;
        last_sign = sign;
        if (decisive_run >= DECISIVE_PLIES) {
            result_for_white = sign;
            break;
        }
        play_engine_move(r.move);
    }
    for (TrainingRecord& rec : game)
        rec.result = int8_t(rec.side_to_move == WHITE ? result_for_white : -result_for_white);
    out.insert(out.end(), game.begin(), game.end());
    return true;
}

// The numbers of the games the file already holds.
std::set<uint32_t> games_in(const char* path, int64_t& records) {
    std::set<uint32_t> games;
    records = 0;
    FILE* f = std::fopen(path, "rb");
    if (!f) return games;
    TrainingRecord r;
    while (std::fread(&r, sizeof r, 1, f) == 1) {
        games.insert(r.game);
        ++records;
    }
    std::fclose(f);
    return games;
}

int64_t records_in(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 ? int64_t(st.st_size / sizeof(TrainingRecord)) : 0;
}

// One process's share: the games whose number leaves `index` modulo the process count.
void run_process(const Options& o, int index, const std::set<uint32_t>& done, uint32_t games_done_before) {
    init_tables();
    reset_engine();
    start_keeping_position_key();
    resize_table(size_t(o.hash_mb));
    auto worker = std::make_unique<Worker>();
    worker->network = nullptr;
    const int fd = open(o.out, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) std::exit(1);
    std::vector<TrainingRecord> records;
    for (uint32_t number = uint32_t(index);; number += uint32_t(o.processes)) {
        if (interrupted || records_in(o.out) >= o.positions || int64_t(number) - games_done_before >= o.games) break;
        if (done.count(number)) continue;
        records.clear();
        if (!play_game(*worker, o, number, records)) continue;
        // One write a game, at the end of the file: games of other processes never interleave.
        const ssize_t bytes = ssize_t(records.size() * sizeof(TrainingRecord));
        if (bytes != 0 && write(fd, records.data(), size_t(bytes)) != bytes) std::exit(1);
    }
    close(fd);
    std::exit(0);
}

bool read_number(const char* text, int64_t low, int64_t& value) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != 0 || v < low) return false;
    value = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    int64_t v = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--positions" && has_value && read_number(argv[++i], 1, v)) o.positions = v;
        else if (a == "--games" && has_value && read_number(argv[++i], 1, v)) o.games = v;
        else if (a == "--nodes" && has_value && read_number(argv[++i], 1, v)) o.nodes = v;
        else if (a == "--seed" && has_value && read_number(argv[++i], 0, v)) o.seed = uint64_t(v);
        else if (a == "--processes" && has_value && read_number(argv[++i], 1, v)) o.processes = int(v);
        else if (a == "--random-plies" && has_value && read_number(argv[++i], 0, v)) o.random_plies = int(v);
        else if (a == "--hash" && has_value && read_number(argv[++i], 1, v)) o.hash_mb = int(v);
        else if (a[0] != '-' && !o.out) o.out = argv[i];
        else {
            std::fprintf(stderr, "usage: datagen OUT_FILE [--positions N] [--games N] [--nodes N] [--seed N]"
                                 " [--processes N] [--random-plies N] [--hash MB]\n");
            return 2;
        }
    }
    if (!o.out) {
        std::fprintf(stderr, "datagen: no output file\n");
        return 2;
    }
    std::signal(SIGINT, on_interrupt);
    std::signal(SIGTERM, on_interrupt);
    int64_t held = 0;
    const std::set<uint32_t> done = games_in(o.out, held);
    std::fprintf(stderr, "datagen: %s holds %lld positions of %zu games; playing until %lld positions\n", o.out,
                 static_cast<long long>(held), done.size(), static_cast<long long>(o.positions));
    std::vector<pid_t> children;
    for (int i = 0; i < o.processes; ++i) {
        const pid_t pid = fork();
        if (pid == 0) run_process(o, i, done, uint32_t(done.size()));
        if (pid > 0) children.push_back(pid);
    }
    // Progress while the processes play.
    const auto start = std::chrono::steady_clock::now();
    int running = int(children.size());
    int64_t shown = held;
    for (int tick = 1; running > 0; ++tick) {
        sleep(1);
        for (pid_t& pid : children)
            if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                --running;
            }
        const int64_t now = records_in(o.out);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double rate = (now - held) / std::max(seconds, 1.0);
        const double left = rate > 0 ? double(o.positions - now) / rate : 0;
        if ((tick % 10 == 0 && now != shown) || running == 0)
            std::fprintf(stderr, "%lld positions, %.0f a second, %.0f minutes to go\n", static_cast<long long>(now),
                         rate, std::max(left, 0.0) / 60);
        shown = now;
    }
    std::fprintf(stderr, "datagen: %s holds %lld positions\n", o.out, static_cast<long long>(records_in(o.out)));
    return interrupted ? 130 : 0;
}
