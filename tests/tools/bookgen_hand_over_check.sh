#!/usr/bin/env bash
# A worker's hand-over stays on disk until a checkpoint that holds it is written: the
# run is stopped by killing it, and a hand-over removed before that would be lost.
#
#   bookgen_hand_over_check.sh <quorlan-bookgen>
set -uo pipefail

bookgen=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# A hand-over: any checkpoint file will do; this one holds one leaf verdict.
"$bookgen" --checkpoint "$dir/source" --proofs "$dir/hand_over" >/dev/null || exit 1
mkdir "$dir/run"
cp "$dir/hand_over" "$dir/run/ck.w100.0"

# The checkpoint cannot be written (its temporary name is taken by a folder).
mkdir "$dir/run/ck.tmp"
if "$bookgen" --checkpoint "$dir/run/ck" --proofs "$dir/out" >/dev/null 2>&1; then
    echo "the run went on without its checkpoint"
    exit 1
fi
if [ ! -e "$dir/run/ck.w100.0" ]; then
    echo "the hand-over was removed though no checkpoint holds it"
    exit 1
fi

rmdir "$dir/run/ck.tmp"
"$bookgen" --checkpoint "$dir/run/ck" --proofs "$dir/out" >/dev/null || exit 1
if [ -e "$dir/run/ck.w100.0" ]; then
    echo "the hand-over was kept after the checkpoint was written"
    exit 1
fi
resumed=$("$bookgen" --resume "$dir/run/ck" --proofs "$dir/out")
if ! grep -q ": 1 leaf verdicts," <<<"$resumed"; then
    echo "the checkpoint lacks the hand-over's entry:"
    echo "$resumed"
    exit 1
fi
echo "hand-over kept until its checkpoint was written"
