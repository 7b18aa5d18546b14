#!/usr/bin/env bash
# Runs every test of a build folder, JOBS at a time. A test that fails is run again, alone, and
# its output printed last, where a truncated log still shows it. A test that fails both times
# fails the run; one that passes alone is named as unsteady (its first output stays in the log
# above) and the run passes.
set -uo pipefail
dir=$1
jobs=${JOBS:-$(nproc)}
cd "$dir" || exit 1
ctest --output-on-failure --no-tests=error -j "$jobs" && exit 0
failed=$(sed 's/^[0-9]*://' Testing/Temporary/LastTestsFailed.log 2>/dev/null | tr '\n' ' ')
echo
# No list of failed tests means ctest itself failed: nothing to run again.
[ -n "$failed" ] || exit 1
echo "== Failed in the parallel run: ${failed}; running them again, one at a time =="
if ctest --rerun-failed --output-on-failure -j 1; then
  echo
  echo "== UNSTEADY: ${failed}failed in the parallel run and passed alone; see their first output above =="
  exit 0
fi
# What the machine was like, for a failure seen only elsewhere.
echo "== Machine: $(nproc) cores, user $(id -un), $(df -h . | awk 'NR==2 {print $4}') disk free," \
  "$(free -m | awk '/^Mem:/ {print $7}') MB memory available, TMPDIR=${TMPDIR:-/tmp} =="
exit 1
