#!/usr/bin/env bash
# The executable's refusals and its orderly quit on a signal, as a user meets them.
# Usage: check_refusals.sh GAME WORKDIR
set -uo pipefail
game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
failed=0

expect() {  # expect STATUS TEXT -- ARGS...: the run ends with STATUS and says TEXT on stderr
  local want="$1" text="$2"
  shift 3
  local status=0
  "$game" "$@" >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" "$work/err"; then
    echo "FAILED: $* exited $status (wanted $want) saying:" >&2
    cat "$work/err" >&2
    echo "  (wanted: $text)" >&2
    failed=1
  fi
}

: >"$work/a file"
expect 2 "cannot use the data folder $work/a file: it is not a folder" -- \
  --headless --frames 1 --data-dir "$work/a file"
expect 2 "cannot use the data folder $work/a file/below: cannot create it: Not a directory" -- \
  --headless --frames 1 --data-dir "$work/a file/below"
expect 2 "'--headless' is an option" -- --frames --headless --data-dir "$work/data"

# A running copy holds the folder: a second one is refused, and the first still runs.
"$game" --headless --data-dir "$work/data" >"$work/first.out" 2>"$work/first.err" &
first=$!
for _ in $(seq 50); do
  grep -q "data in" "$work/first.err" 2>/dev/null && break
  sleep 0.1
done
expect 2 "cannot use the data folder $work/data: another copy of the game is using it" -- \
  --headless --frames 1 --data-dir "$work/data"
# The terminal closing (SIGHUP) is a quit: the orderly way out, with status 0.
kill -HUP "$first"
status=0
wait "$first" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED: SIGHUP ended the game with status $status instead of an orderly quit" >&2
  cat "$work/first.err" >&2
  failed=1
fi
# Once it has quit, the folder is free again.
expect 0 "" -- --headless --frames 1 --data-dir "$work/data"
exit "$failed"
