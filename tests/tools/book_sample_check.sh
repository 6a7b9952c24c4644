#!/usr/bin/env bash
# The bounded check of the shipped book against the program's own lookup and solver:
# black's answers to every white reply at the first two white turns, and seeded random
# lines to the end of the game. Passes when the check ran to its end and every failing
# line is black without a move right after one of the second moves the book leaves open
# (the list file), and each of those fails; with an empty list, when nothing fails.
#
#   book_sample_check.sh <quorlan-bookcheck> <open second moves file>
set -uo pipefail

checker=$1
open_list=$2

out=$("$checker" --sample 2>/dev/null)
status=$?
if ! grep -qE '^failures [0-9]+$' <<<"$out" || ! grep -qE '^tasks ([0-9]+) of \1$' <<<"$out"; then
    echo "the check did not run to its end (exit status $status):"
    tail -n 5 <<<"$out"
    exit 1
fi

expected=$(grep -v '^#' "$open_list" | tr -s ' \n' '\n\n' | grep . | sort -u)
unexpected=$(grep '^failure ' <<<"$out" | grep -vE '^failure H8 [A-O][1-9a-f] : black has no move$')
if [ -n "$unexpected" ]; then
    echo "black fails where the book should answer:"
    head -n 20 <<<"$unexpected"
    exit 1
fi
failing=$(grep '^failure ' <<<"$out" | cut -d' ' -f3 | sort -u)
if [ "$failing" != "$expected" ]; then
    echo "the second moves without an answer differ from $open_list:"
    diff <(echo "$expected") <(echo "$failing") | grep '^[<>]'
    exit 1
fi
lines=$(grep -c '^failure ' <<<"$out")
echo "book sample: $(grep '^positions ' <<<"$out" | cut -d' ' -f2) positions," \
    "$lines failing lines, all at the $(grep -c . <<<"$expected") second moves left open"
