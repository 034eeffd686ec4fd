#!/usr/bin/env bash
# Makes levels/catalogue.txt from scratch: generates the pools of levels stage by stage (a stage
# whose pool exists already is kept), puts the catalogue together, verifies it, rates every
# level and draws the plot. Everything is seeded: the same tool gives the same catalogue.
#
# usage: levels/generator_stages.sh [BUILD_DIR]   (default build/catalogue)
# Runs on one core at the lowest priority; docs/catalogue.md tells how long each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/catalogue}
tool=$build/levels/brolk-levels
pool=$build/pool
mkdir -p "$pool"

# stage NAME SEED COLOURS MOVES COUNT ATTEMPTS [more generate options]
stage() {
    local name=$1 seed=$2 colours=$3 moves=$4 count=$5 attempts=$6
    shift 6
    if [ -f "$pool/$name.txt" ]; then
        echo "stage $name: kept from an earlier run"
        return
    fi
    local start=$SECONDS
    nice -n 19 "$tool" generate --seed "$seed" --colours "$colours" --moves "$moves" \
        --count "$count" --attempts "$attempts" "$@" \
        --out "$pool/$name.tmp" --table "$pool/$name.tsv" 2>"$pool/$name.log" || true
    mv "$pool/$name.tmp" "$pool/$name.txt"
    echo "stage $name: $(($(head -n 1 "$pool/$name.txt"))) levels in $((SECONDS - start)) s"
}

stage forty 40 7 40 1 400 --climb 80
stage c2 102 2 3-14 16 4000 --blocks 6-7
stage c3 103 3 3-30 45 3000
stage c4 104 4 4-39 110 3000 --max-boards 1000000
stage c5 105 5 4-39 125 3000 --max-boards 400000
stage c6 106 6 4-39 45 2000 --max-boards 400000
stage c7 107 7 4-39 28 1000 --max-boards 400000
stage c8 108 8 4-39 28 1000 --max-boards 400000
# Eight colours are the hardest to prove: a second pool with fewer blocks.
stage c8b 118 8 4-39 12 1500 --blocks 16-20 --max-boards 400000
stage long5 205 5 30-39 8 300 --climb 20 --max-boards 1000000
stage long6 206 6 30-39 6 300 --climb 20 --max-boards 1000000

nice -n 19 "$tool" rate --all --catalogue levels/generator_fixed.txt >"$pool/fixed.tsv"
python3 levels/generator_assemble.py levels/catalogue.txt levels/generator_fixed.txt \
    "$pool/fixed.tsv" "$pool"/forty.txt "$pool"/c[2-8]*.txt "$pool"/long[56].txt >"$pool/assembly.log"
head -n 2 "$pool/assembly.log"
"$tool" verify levels/catalogue.txt
nice -n 19 "$tool" rate --all --catalogue levels/catalogue.txt >docs/catalogue-ratings.tsv
/usr/bin/python3 docs/plot_catalogue.py docs/catalogue-ratings.tsv docs/catalogue.png
