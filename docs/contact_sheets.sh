#!/usr/bin/env bash
# Draws the contact sheets of the built-in catalogue into docs/levels/: seven pictures of 40
# levels each, with their numbers and step counts. Usage: docs/contact_sheets.sh [BROLK-LEVELS]
set -euo pipefail
cd "$(dirname "$0")"
tool="${1:-../build/release/levels/brolk-levels}"
mkdir -p levels
for first in 1 41 81 121 161 201 241; do
    last=$((first + 39))
    name=$(printf "levels/levels-%03d-%03d.png" "$first" "$last")
    "$tool" render --sheet "$first-$last" --columns 8 --scale 20 --out "$name"
done
