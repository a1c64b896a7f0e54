#!/usr/bin/env bash
# The test phase's budget: reads the time CTest measured for every entry of the last run in the
# build folder BUILD (Testing/Temporary/CTestCostData.txt), prints their sum, what that sum takes
# on the project's machines of two cores, and the ten slowest entries, and fails when the phase
# would not fit the budget there: the entries' summed time over two cores above
# KR_TEST_BUDGET seconds (4500 unless set), or one entry alone above KR_TEST_ENTRY_BUDGET seconds
# (600 unless set; a longer one keeps a core busy after the others are done and is a test to
# slice). Usage: tiempo-pruebas.sh BUILD
set -euo pipefail
build="${1:?usage: tiempo-pruebas.sh BUILD}"
costs="$build/Testing/Temporary/CTestCostData.txt"
budget="${KR_TEST_BUDGET:-4500}"
entry_budget="${KR_TEST_ENTRY_BUDGET:-600}"
cores=2
if [ ! -s "$costs" ]; then
  echo "tiempo-pruebas: no test times in $costs" >&2
  exit 1
fi
# Lines "name runs average-seconds" up to the "---" line that starts the failed list.
times="$(awk '/^---/ { exit } NF == 3 { printf "%.2f %s\n", $3, $1 }' "$costs" | sort -rn)"
echo "Ten slowest test entries (s):"
head -n 10 <<<"$times" | awk '{ printf "  %8.1f  %s\n", $1, $2 }'
awk -v cores="$cores" -v budget="$budget" -v entry="$entry_budget" '
  { sum += $1; n++; if ($1 > entry) { over = over sprintf("  %s (%.1f s)\n", $2, $1) } }
  END {
    printf "Test entries: %d, their time summed %.0f s, on %d cores %.0f s (budget %d s).\n", n, sum, cores, sum / cores, budget
    bad = 0
    if (sum / cores > budget) { printf "tiempo-pruebas: the tests would take %.0f s on %d cores, over the budget of %d s.\n", sum / cores, cores, budget; bad = 1 }
    if (over != "") { printf "tiempo-pruebas: entries over %d s (slice them):\n%s", entry, over; bad = 1 }
    exit bad
  }' <<<"$times"
