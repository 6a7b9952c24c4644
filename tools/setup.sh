#!/usr/bin/env bash
# Installs what the build needs and is missing (Debian packages), builds in build/,
# then starts the program ("run") or runs the whole test suite ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
run | test) ;;
*)
    echo "usage: bash tools/setup.sh run|test" >&2
    exit 2
    ;;
esac

# clang and its runtimes build the fuzz targets (tools/fuzz.sh).
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev liblzma-dev
    qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins fonts-wqy-microhei clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
fi

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"

if [ "$mode" = run ]; then
    exec build/ui/quorlan
fi
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600
