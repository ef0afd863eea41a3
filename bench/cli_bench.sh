#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# varimonde-cli against plain shell pipelines, at 1M and 100k Cookie items per side.
#
# Run with a Release build folder (or the program itself):
#
#     bench/cli_bench.sh build-cli
#     bench/cli_bench.sh path/to/varimonde-cli
#
# It writes two sides of generated Cookie text per size into a temporary folder (deleted on
# exit): names of real shapes ("_ga_", "sess_", "__Secure-"... and a scrambled number, unique,
# in no order), about 70% of them on both sides, a quarter of those with another value on
# side 2, values as real cookies have them (short tokens, Base64 ending in "=" or "==", GA
# triples, percent escapes, small JSON objects), "; " between items. Every figure is the median
# of RUNS (default 5) runs of CPU time, user + sys, of the process and all its children; at the
# small size each run is the mean of ten.
#
# The references, run under LC_ALL=C (the fastest locale for them), output to /dev/null like
# the program's:
#   parse    tr ';' '\n' < F | sed -e 's/^ *//' -e 's/=/\t/'
#            the same split into rows and at the first "=", blanks at the row start dropped.
#   compare  each side split as above (empty rows dropped), sorted by name (sort -t TAB -k1,1)
#            into a file, then join -v1 (missing on side 2), join -v2 (missing on side 1) and
#            join | awk '$2 != $3' (the names whose values differ).
# varimonde-cli does more than either (blanks removed inside rows, percent-decoded second
# values, ordinals, escapes, the first match from the top, messages), so ratios at or under
# the goals are not flattered by the references.
#
# Printed: the CPU seconds of each step and its reference with their ratio, the program's peak
# resident memory over the size of its input files, and per step time(1M) / time(100k).
set -euo pipefail

target=${1:?usage: bench/cli_bench.sh BUILD_DIR | VARIMONDE_CLI}
cli=$target
[[ -d $target ]] && cli=$target/src/varimonde-cli
[[ -x $cli ]] || { echo "no varimonde-cli at $cli" >&2; exit 2; }
runs=${RUNS:-5}
large=1000000
small=100000

work=$(mktemp -d "${TMPDIR:-/tmp}/cli_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
tab=$'\t'

# generate COUNT FIRST VERSION: COUNT items whose numbers start at FIRST; VERSION 1 changes the
# value of every fourth number.
generate() {
    awk -v count="$1" -v first="$2" -v version="$3" 'BEGIN {
        split("_ga_ sess_ Hm_lpvt_ __Secure-3P ab_test_ _gid_ csrftoken_ SID_", prefix, " ")
        b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
        for (i = 0; i < count; ++i) {
            n = first + i
            name = prefix[n % 8 + 1] (n * 7919 % 2000003)
            seed = n * 31 + (version && n % 4 == 0 ? 7 : 0)
            kind = n % 10
            if (kind < 5) {
                value = seed "abcdef"
            } else if (kind < 7) {
                value = ""
                for (k = 0; k < 14; ++k) value = value substr(b64, (seed * (k + 3)) % 64 + 1, 1)
                value = value (kind == 5 ? "==" : "=")
            } else if (kind == 7) {
                value = "GA1.2." seed "." 1700000000 + n % 86400
            } else if (kind == 8) {
                value = "a%3D" seed "%26lang%3Dzh-CN"
            } else {
                value = "{\"v\":" seed ",\"t\":1}"
            }
            printf "%s=%s; ", name, value
        }
    }'
}

# CPU seconds (user + sys) of one run of a command and its children, its output thrown away,
# averaged over $repeat runs: the small size runs as many times as makes the work of one large
# run, so that its few tens of milliseconds are not lost in the noise of a busy machine.
cpu_seconds() {
    local report r
    report=$(for ((r = 0; r < repeat; ++r)); do "$@" > /dev/null 2>&1; done; times)
    # `times` prints the shell's line, then its children's: "0m1.234s 0m0.056s".
    awk -v repeat="$repeat" 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/)
        printf "%.4f\n", (u[1] * 60 + u[2] + s[1] * 60 + s[2]) / repeat }' <<< "$report"
}

median_cpu() {
    local i
    for ((i = 0; i < runs; ++i)); do cpu_seconds "$@"; done | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

# Peak resident memory in kB.
peak_kb() {
    # time(1) puts a line of its own before the figure when the command exits non-zero, as a
    # compare that finds differences does.
    /usr/bin/time -f %M -o "$work/rss" "$@" > /dev/null 2>&1 || true
    tail -n 1 "$work/rss"
}

ref_parse() {
    LC_ALL=C bash -c 'tr ";" "\n" < "$1" | sed -e "s/^ *//" -e "s/=/\t/"' _ "$1"
}

ref_compare() {
    LC_ALL=C bash -c '
        split_side() { tr ";" "\n" < "$1" | sed -e "s/^ *//" -e "/^$/d" -e "s/=/\t/" | sort -t "$3" -k1,1 > "$2"; }
        split_side "$1" "$4/one" "$3"
        split_side "$2" "$4/two" "$3"
        join -t "$3" -v1 "$4/one" "$4/two"
        join -t "$3" -v2 "$4/one" "$4/two"
        join -t "$3" "$4/one" "$4/two" | awk -F "$3" "\$2 != \$3"
    ' _ "$1" "$2" "$tab" "$work"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }'; }

echo "varimonde-cli benchmark: $cli, median of $runs runs (each the mean of ten at the small size), CPU user+sys in seconds"
declare -A cpu
for size in $large $small; do
    one=$work/one-$size.txt
    two=$work/two-$size.txt
    repeat=$((large / size))
    generate "$size" 0 0 > "$one"
    generate "$size" $((size * 3 / 10)) 1 > "$two"
    bytes1=$(stat -c %s "$one")
    bytes2=$(stat -c %s "$two")
    echo
    echo "$size items per side: $((bytes1 / 1000)) kB + $((bytes2 / 1000)) kB"
    printf '  %-8s %10s %10s %8s %14s\n' step program reference ratio "peak RSS/input"

    cpu[parse-$size]=$(median_cpu "$cli" parse "$one")
    ref=$(median_cpu ref_parse "$one")
    rss=$(peak_kb "$cli" parse "$one")
    printf '  %-8s %10s %10s %7sx %13sx\n' parse "${cpu[parse-$size]}" "$ref" "$(ratio "${cpu[parse-$size]}" "$ref")" \
        "$(ratio $((rss * 1024)) "$bytes1")"

    cpu[compare-$size]=$(median_cpu "$cli" compare "$one" "$two")
    ref=$(median_cpu ref_compare "$one" "$two")
    cpu[compare-ref-$size]=$ref
    rss=$(peak_kb "$cli" compare "$one" "$two")
    printf '  %-8s %10s %10s %7sx %13sx\n' compare "${cpu[compare-$size]}" "$ref" \
        "$(ratio "${cpu[compare-$size]}" "$ref")" "$(ratio $((rss * 1024)) $((bytes1 + bytes2)))"

    # No reference for the search: it is a parse of both sides and one pass over the names.
    cpu[search-$size]=$(median_cpu "$cli" search sess_1 "$one" "$two")
    rss=$(peak_kb "$cli" search sess_1 "$one" "$two")
    printf '  %-8s %10s %10s %8s %13sx\n' search "${cpu[search-$size]}" - - "$(ratio $((rss * 1024)) $((bytes1 + bytes2)))"
    rm -f "$one" "$two"
done

echo
echo "scaling, time($large) / time($small):"
for step in parse compare search; do
    printf '  %-8s %s\n' "$step" "$(ratio "${cpu[$step-$large]}" "${cpu[$step-$small]}")"
done
echo
echo "goals: parse <= 3x its reference, compare <= 1x, peak RSS <= 3x the input, scaling <= 12"
echo "compare at $large items per side against sort/join: $(ratio "${cpu[compare-$large]}" "${cpu[compare-ref-$large]}")x" \
    "(goal: at most 0.1x)"
