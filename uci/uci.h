// The UCI program (bitrook-uci): its command loop, "go" with its limits and the answers of a
// search, and "bench". It uses the engine core (engine/) and what lies below it, never xboard/.
#pragma once

#include "engine/engine.h"
#include "selective/selective.h"

// A "position" line carries every move of the game.
constexpr int UCI_LINE_SIZE = LONGEST_LINE_SIZE;

// The options, with their defaults and ranges.
constexpr int32_t DEFAULT_HASH_MB = 16;
constexpr int32_t MAX_HASH_MB = 65536;
constexpr int32_t DEFAULT_MOVE_OVERHEAD_MS = 30;
constexpr int32_t MAX_MOVE_OVERHEAD_MS = 5000;
constexpr int32_t MAX_SEARCH_THREADS = MAX_THREADS;
constexpr int32_t DEFAULT_USE_NETWORK = 1;
// "UCI_Elo": the levels the strength calibration supports.
constexpr int32_t MIN_UCI_ELO = 1320;
constexpr int32_t MAX_UCI_ELO = 2200;
constexpr int32_t DEFAULT_UCI_ELO = 1500;
struct UciOptions {
    int32_t hash_mb;           // "Hash": the transposition table's size; 0 for none
    int32_t move_overhead_ms;  // "Move Overhead": kept back from every time budget
    int32_t lines;             // "MultiPV": the best lines each iteration shows
    int32_t ponder;            // "Ponder": the interface may send "go ponder" (nothing else)
    int32_t classic;           // "Classic Search": the xboard program's search instead of the
                               // program's own
    int32_t threads;           // "Threads": of the program's own search
    int32_t use_network;       // "Use NNUE": the own search evaluates with the network
    int32_t chess960;          // "UCI_Chess960": positions are set up for Chess960, castling
                               // written as the king taking its own rook
    int32_t limit_strength;    // "UCI_LimitStrength": the own search plays at the level of
    int32_t elo;               // "UCI_Elo"
};
extern UciOptions uci_options;
// Bound of the table's size whatever Hash says: none in the program, small in the fuzzer.
extern size_t table_cap_mb;
// Bound of the threads whatever Threads says: none in the program, two in the fuzzer.
extern int32_t threads_cap;
// Bound of the depth of "go perft": none in the program, small in the fuzzer.
extern int32_t perft_depth_cap;
// The options at their defaults, the table sized to match.
void reset_uci_options();
// The "option" lines of the "uci" reply.
void print_options();
// "setoption" with the words after it.
void set_option(const char* args);

struct UciState {
    int32_t holding;             // 1 while a finished "go infinite" waits for "stop", or a
                                 // finished "go ponder" for "ponderhit" or "stop"
    int32_t holding_ponder;      // 1 when it is a "go ponder"
    Move held_move;              // the answer it then gives, with the reply it expects
    Move held_reply;
    int32_t pondering;           // the search under way thinks on the opponent's time
    int32_t unlimited_after_ponder;  // what `unlimited` becomes at "ponderhit"
    SearchLimits ponder_limits;  // the limits of the "go ponder" once "ponderhit" comes
    int32_t stop_requested;      // the search under way must end ("stop", "quit", or what
                                 // stands for them under a search only "stop" can end)
    int32_t unlimited;           // the search under way has no limit of its own
    int32_t deferred;            // 1 when a command came during the search: it waits in
                                 // uci_deferred_line, with all input behind it, for the end
    Move engine_move;            // the answer of the last "go" on the position held, else 0
    uint64_t random_state;       // the draws of a limited strength, seeded from the clock
};
extern UciState uci_state;
extern char uci_deferred_line[UCI_LINE_SIZE];
// The position held, as the text that sets it up: its start ("startpos", or "fen" and the FEN,
// single-spaced; empty for no position) and the moves accepted from it, each followed by a
// blank.
extern char uci_start_text[UCI_LINE_SIZE];
extern char uci_moves_text[UCI_LINE_SIZE];

// Resets the UCI program's own records and options (reset_engine resets the engine's).
void reset_uci();
// Reads and carries out UCI commands until "quit" or the end of the input; returns the exit
// status.
int uci_loop();
// "bitrook-uci bench [DEPTH [HASH [classic | hce | THREADS]]]": the benchmark of the program's own
// search (or with "classic" the classic one), by default at the search's own bench depth and
// with the default table, cleared before each position, ending in the line "NODES nodes SPEED
// nps". A depth of 0 is the search's own. With THREADS above 1, the own search on that many
// threads, the line ending in the milliseconds the depths took. Returns the exit status.
int uci_bench(int depth, int hash_mb, bool classic, int threads = 1);
// The threads of the program's own search, made at start-up with one thread; the first
// worker is the main thread's (the one that benchmarks run on).
SearchPool& uci_pool();
Worker& uci_worker();
// "Threads": the pool that many threads strong (fewer, with an "info string", when the
// system will not start them all).
void set_search_threads(int threads);
// "go" with the words after it.
void uci_go(const char* args);
// The search limits that "go" with these words sets for the side to move.
SearchLimits limits_of_go(const char* args);

// A level of UCI_Elo: the nodes of each search, the lines it searches, and the margin of the
// draw among them (the temperature of weights exp(-loss / temperature); 0 plays the best).
struct StrengthLevel {
    uint32_t nodes;
    int32_t lines;
    double temperature_cp;
};
StrengthLevel strength_level(int32_t elo);
// A seed that differs from run to run.
uint64_t clock_seed();
// The index of the line a level plays among the worker's completed lines.
int choose_level_line(const Worker& w, const StrengthLevel& level, uint64_t& random_state);

// What a line that comes while a search runs (or waits for "stop") means to it.
enum SearchLine {
    SEARCH_GOES_ON,  // "isready" (answered at once), or a word that is ignored at any time
    SEARCH_ENDS,     // "stop" or "quit"
    PONDER_HIT,      // "ponderhit": the expected reply was played
    AFTER_SEARCH,    // a command for after the search: "uci", "ucinewgame", "position", "go",
                     // "setoption"
};
SearchLine classify_search_line(const char* line);
// "bestmove MOVE", with "ponder REPLY" when a reply is expected; "bestmove 0000" for no move.
void print_bestmove(Move move, Move reply = 0);
