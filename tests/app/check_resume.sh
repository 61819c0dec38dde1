#!/usr/bin/env bash
# A level comes back as it was left, through the real executable: saved at a quit (the end of
# a counted run, and SIGTERM), then started again; a SIGKILL loses only what came after the
# last save; a garbled resume record, or one of another level, is set aside and the level
# starts afresh, the four saved keys untouched.
# Usage: check_resume.sh GAME WORKDIR
set -euo pipefail
game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
resumed() { grep '"event":"level_resumed"' "$1" || true; }
field() { # field FILE-LINE NAME
  python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"
}

# 1. Mid-level with purchases and a merge, saved when the counted run quits.
mkdir -p "$work/a"
"$game" --headless --autoplay --frames 1500 --seed 2 --data-dir "$work/a" \
  --trace "$work/a1.jsonl" >/dev/null 2>&1 || fail "the first run failed"
grep -q '^string resume ' "$work/a/preferences.txt" || fail "no resume record was saved"
grep -q '"button":"merge"' "$work/a1.jsonl" || fail "the first run made no merge"
"$game" --headless --frames 2 --seed 9 --data-dir "$work/a" --trace "$work/a2.jsonl" \
  >/dev/null 2>&1 || fail "the second run failed"
line="$(resumed "$work/a2.jsonl")"
[ -n "$line" ] || fail "the second run did not resume"
# The upgrade levels are those of the first run's last purchases; the money is what was saved.
for button in income speed slapper merge; do
  want="$(grep "\"button\":\"$button\"" "$work/a1.jsonl" | tail -1 | sed 's/.*"level":\([0-9]*\).*/\1/')"
  [ "$(field "$line" "$button")" = "${want:-0}" ] || fail "$button: $line, last purchase ${want:-0}"
done
money="$(awk '$2 == "money" {print $3}' "$work/a/preferences.txt")"
python3 -c 'import sys; sys.exit(abs(float(sys.argv[1]) - float(sys.argv[2])) > 1e-3)' \
  "$(field "$line" money)" "$money" || fail "money: $line, saved $money"
merges="$(grep -c '"event":"merge"' "$work/a1.jsonl")"
hands="$(grep -c '"button":"slapper"' "$work/a1.jsonl" || true)"
ring="$(field "$line" slappers | wc -w)"
[ "$ring" -eq $((1 + hands - merges)) ] || fail "ring of $ring: $line"
[ "$(field "$line" level)" = 1 ] || fail "level: $line"
[ "$(field "$line" heads_left)" -gt 0 ] || fail "no head left: $line"
grep -q '"event":"level_started"' "$work/a2.jsonl" || fail "no level start traced"
# A resumed start is a start for the analytics kit too.
[ "$(grep -c '"event":"level_started","level":"1"' "$work/a/analytics.jsonl")" -eq 2 ] ||
  fail "the analytics kit did not hear both starts of level 1"

# 2. SIGKILL: a copy of the folder taken before a run that is killed comes back the same.
cp -r "$work/a" "$work/b"
rm -f "$work/b/whirlslap.lock"
"$game" --headless --autoplay --frames 1000000 --seed 5 --data-dir "$work/a" >/dev/null 2>&1 &
pid=$!
sleep 1.5
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
"$game" --headless --frames 2 --seed 9 --data-dir "$work/a" --trace "$work/a3.jsonl" >/dev/null 2>&1
"$game" --headless --frames 2 --seed 9 --data-dir "$work/b" --trace "$work/b3.jsonl" >/dev/null 2>&1
[ -n "$(resumed "$work/a3.jsonl")" ] || fail "no resume after SIGKILL"
[ "$(resumed "$work/a3.jsonl")" = "$(resumed "$work/b3.jsonl")" ] ||
  fail "a kill changed the saved level: $(resumed "$work/a3.jsonl") / $(resumed "$work/b3.jsonl")"

# A recording carries the record: its replay resumes the same level and plays the same game.
cp -r "$work/b" "$work/r"
rm -f "$work/r/whirlslap.lock"
"$game" --headless --autoplay --frames 600 --seed 7 --data-dir "$work/r" --record "$work/r.input" \
  --trace "$work/r1.jsonl" >/dev/null 2>&1 || fail "the recorded run failed"
"$game" --headless --replay "$work/r.input" --trace "$work/r2.jsonl" >/dev/null 2>&1 ||
  fail "the replay failed"
[ -n "$(resumed "$work/r1.jsonl")" ] || fail "the recorded run did not resume"
cmp -s "$work/r1.jsonl" "$work/r2.jsonl" || fail "the replay of a resumed level differs"

# 3. SIGTERM quits in order and saves: the level then comes back.
mkdir -p "$work/c"
"$game" --headless --autoplay --seed 6 --data-dir "$work/c" --trace "$work/c1.jsonl" \
  >/dev/null 2>&1 &
pid=$!
# Paced at the game's own speed: once the level has started (a slow start under the sanitizers
# on a busy machine takes seconds), a moment of play, then the signal.
for _ in $(seq 600); do
  grep -q '"event":"level_started"' "$work/c1.jsonl" 2>/dev/null && break
  sleep 0.1
done
grep -q '"event":"level_started"' "$work/c1.jsonl" || fail "SIGTERM: the level never started"
sleep 1
kill -TERM "$pid"
wait "$pid" || fail "SIGTERM: the game did not end well"
"$game" --headless --frames 2 --seed 9 --data-dir "$work/c" --trace "$work/c2.jsonl" >/dev/null 2>&1
[ -n "$(resumed "$work/c2.jsonl")" ] || fail "no resume after SIGTERM"

# 4. A garbled record, and one of another level: set aside, a fresh start, the keys kept.
for case in garbled other-level; do
  cp -r "$work/b" "$work/$case"
  rm -f "$work/$case/whirlslap.lock"
  if [ "$case" = garbled ]; then
    sed -i 's/slots=/slotz=/' "$work/$case/preferences.txt"
  else
    sed -i 's/;level=0;/;level=1;/' "$work/$case/preferences.txt"
  fi
  before="$(grep -v '^string resume ' "$work/$case/preferences.txt")"
  "$game" --headless --frames 1 --seed 9 --data-dir "$work/$case" --trace "$work/$case.jsonl" \
    >/dev/null 2>&1 || fail "$case: the run failed"
  [ -z "$(resumed "$work/$case.jsonl")" ] || fail "$case: resumed"
  grep -q '"event":"level_started","level":1,' "$work/$case.jsonl" || fail "$case: no fresh start"
  grep -q 'resume record was set aside' "$work/$case/whirlslap.log" || fail "$case: not logged"
  [ "$before" = "$(grep -v '^string resume ' "$work/$case/preferences.txt")" ] ||
    fail "$case: the saved keys changed"
done
echo "resume: all cases pass"
