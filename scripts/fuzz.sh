#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan) and runs each for a while
# from its seed corpus under fuzz/corpus/. New inputs go to a scratch folder, not the repository;
# a crash is written to build-fuzz/crashes/ and fails the run (add it to the corpus once fixed).
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 300)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-300}"
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARIMONDE_FUZZ=ON \
  -DVARIMONDE_BUILD_TESTS=OFF -DVARIMONDE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_targets
mkdir -p "$build/crashes"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in "$build"/fuzz/fuzz_*; do
  name="$(basename "$target")"
  mkdir -p "$scratch/$name"
  echo "== $name, ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=0 \
    -artifact_prefix="$build/crashes/$name-" "$scratch/$name" "$root/fuzz/corpus/$name" 2>&1 | tail -n 3
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$name failed: see $build/crashes/"; exit 1; }
done
