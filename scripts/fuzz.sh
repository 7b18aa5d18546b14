#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for FUZZ_SECONDS each (default 60): its working corpus
# (BUILD/fuzz/corpus/<name>) starts from the target's seeds; inputs that crash a target are kept in
# BUILD/fuzz/crashes/<name>/. Usage: scripts/fuzz.sh BUILD [TARGET...]
set -uo pipefail
build=${1:?usage: scripts/fuzz.sh BUILD [TARGET...]}
shift
seconds=${FUZZ_SECONDS:-60}
list="$build/fuzz/targets.txt"
[ -d "$build" ] && build=$(cd "$build" && pwd)  # a target may change its working folder
[ -s "$list" ] || { echo "$list: no fuzz targets (configure with -DZENTREL_FUZZ=ON)" >&2; exit 2; }
failed=()
while IFS='|' read -r name pattern seeds; do
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus="$build/fuzz/corpus/$name"
  crashes="$build/fuzz/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  # Seeds are copied in under their content's hash (libFuzzer's own naming), so none is taken twice.
  IFS=';' read -ra paths <<< "$seeds"
  for p in "${paths[@]}"; do
    [ -n "$p" ] || continue
    if [ -d "$p" ]; then
      case "$p" in */fuzz/corpus/*|*/fuzz/regressions/*) match='*' ;; *) match=$pattern ;; esac
      find -L "$p" -type f -name "$match" -print0
    elif [ -f "$p" ]; then
      printf '%s\0' "$p"
    fi
  done | while IFS= read -r -d '' f; do cp "$f" "$corpus/$(sha1sum < "$f" | cut -c1-40)"; done
  echo "== $name: $seconds s from $(ls "$corpus" | wc -l) inputs"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$corpus" 2>"$build/fuzz/$name.log"; then
    failed+=("$name")
    tail -n 40 "$build/fuzz/$name.log"
  fi
  grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$build/fuzz/$name.log" | tr '\n' ' '
  echo
done < "$list"
if [ ${#failed[@]} -gt 0 ]; then
  echo "Crashed: ${failed[*]} (inputs in $build/fuzz/crashes/)"
  exit 1
fi
echo "No crashes."
