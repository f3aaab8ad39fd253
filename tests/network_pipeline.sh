#!/usr/bin/env bash
# tests/network_pipeline.sh DATAGEN TRAINER TESTS: the network's way from nothing to the engine
# on a small scale, so that the formats cannot drift apart: a few thousand positions from the
# data generator, one short epoch of the trainer (which also writes the quantised network's
# own evaluations of held-out positions), and the engine's test that reads the network and
# evaluates those positions exactly so. The generator is also run a second time on its file,
# which it must continue.
set -euo pipefail
datagen=$1 trainer=$2 tests=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$datagen" "$work/games.bin" --games 40 --nodes 800 --seed 5 --processes 2 2>/dev/null
records=$(($(stat -c %s "$work/games.bin") / 32))
echo "datagen: $records positions"
((records >= 2000)) || { echo "too few positions"; exit 1; }
# Run again on the same file it goes on, to a number of positions rather than of games.
"$datagen" "$work/games.bin" --positions $((records + 500)) --nodes 800 --seed 5 --processes 2 2>/dev/null
more=$(($(stat -c %s "$work/games.bin") / 32))
echo "datagen, continued: $more positions"
((more >= records + 500)) || { echo "the second run did not go on"; exit 1; }
/usr/bin/python3 "$trainer" "$work/games.bin" --out "$work/network.bin" --epochs 1 --batch 512 \
  --validation 0.05 --check "$work/check.txt"
out=$(BITROOK_PIPELINE_NETWORK="$work/network.bin" BITROOK_PIPELINE_CHECK="$work/check.txt" \
  "$tests" --gtest_filter=Network.ReadsAndEvaluatesAsTheTrainer 2>&1) || { echo "$out"; exit 1; }
echo "$out" | tail -3
# The test ran (it skips itself when it is not handed a network).
grep -q '^\[  PASSED  \] 1 test\.' <<<"$out" && ! grep -q SKIPPED <<<"$out"
