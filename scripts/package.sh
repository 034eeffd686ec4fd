#!/usr/bin/env bash
# Builds the Debian package brolk-puzzle_<version>_<arch>.deb from a clean copy of the sources
# and checks it with lintian. Usage: scripts/package.sh [OUTPUT-FOLDER] (default build/package).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/package}")"

# The tools that make a package, then the build dependencies that debian/control names.
tools=(dpkg-dev debhelper lintian git)
missing=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" </dev/null
fi
if ! (cd "$root" && dpkg-checkbuilddeps) 2>/dev/null; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq --no-install-recommends \
        "$root" </dev/null
fi

# A clean copy: the files git knows, as they are in the work tree, and no build folders.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
version="$(cd "$root" && dpkg-parsechangelog -S Version)"
source="$work/brolk-puzzle-$version"
mkdir -p "$source"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        [ -e "$file" ] && cp --parents --no-dereference "$file" "$source"
    done)

(cd "$source" && nice dpkg-buildpackage -b -us -uc)

arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
changes="brolk-puzzle_${version}_${arch}.changes"
mkdir -p "$out"
# The package, its debug symbols, and the .changes and .buildinfo that describe the build.
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out/"
echo "== lintian (errors, warnings, information, pedantic, overrides)"
lintian --info --display-info --pedantic --show-overrides "$out/$changes" || true
lintian --fail-on error "$out/$changes" >/dev/null
echo "Package: $out/brolk-puzzle_${version}_${arch}.deb"
