#!/usr/bin/env bash
# Builds everything from scratch with AddressSanitizer and UndefinedBehaviorSanitizer, warnings
# as errors, and runs every test, the data-layer and tool ones also on a throw-away PostgreSQL
# cluster of this run. Fails on any warning, test failure or sanitizer report; under CI (CI=true)
# also when the cluster cannot start or a PostgreSQL case was skipped for want of a server. Ends by
# saying how many PostgreSQL cases ran, how long the build and the tests took, and whether the
# tests keep within their budget on the project's machines of two cores (scripts/tiempo-pruebas.sh).
# ccache keeps rebuilds quick.
set -euo pipefail
cd "$(dirname "$0")/.."
inicio=$(date +%s)
scripts/install-deps.sh
build=build/test
rm -rf "$build"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
ccache --max-size=5G >/dev/null 2>&1 || true
# Clang compiles this code in about half the CPU time GCC takes (README, "Build time"); KR_CC and
# KR_CXX choose other compilers.
export CC="${KR_CC:-clang-19}" CXX="${KR_CXX:-clang++-19}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKR_SANITIZE=ON -DKR_WERROR=ON -DKR_BUILD_BENCH=ON -DKR_FAULT_INJECTION=ON >/dev/null
cmake --build "$build" -j"${KR_JOBS:-$(nproc)}"
construido=$(date +%s)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

# The tests' files (databases, outputs, the PostgreSQL cluster) go to a folder of this run made in
# KR_TEST_TMPDIR; unset, that is /dev/shm when it has 4 GiB free (in memory, the embedded engine's
# commits wait for no disk), else the system's temporary folder; set empty, the system's one. The
# folder is open to every user as /tmp is (the private CUPS server runs as another user), and its
# name has no dot (a configured folder with a dot in it is taken for a file name).
if [ -z "${KR_TEST_TMPDIR+set}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] &&
   [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -ge $((4 * 1024 * 1024)) ]; then
  KR_TEST_TMPDIR=/dev/shm
fi
if [ -n "${KR_TEST_TMPDIR:-}" ]; then
  TMPDIR="$(mktemp -d "$KR_TEST_TMPDIR/kr-tests-XXXXXX")"
  chmod 1777 "$TMPDIR"
  export TMPDIR
fi

# The PostgreSQL cluster lives in a folder of this run only, so two runs on one machine never
# stop each other's.
KR_PG_STATE="$(mktemp -d "${TMPDIR:-/tmp}/kr-pg-run.XXXXXX")"
export KR_PG_STATE
unset KR_PG_HOST KR_PG_PORT KR_PG_USER KR_PG_PASSWORD KR_PG_PASSWORD_FILE
pg_log="$KR_PG_STATE.log"
trap 'scripts/pg-cluster.sh stop || true; rm -f "$pg_log"; [ -z "${KR_TEST_TMPDIR:-}" ] || rm -rf "$TMPDIR"' EXIT
if pg_env="$(scripts/pg-cluster.sh start 2>"$pg_log")"; then
  eval "$pg_env"
elif [ "${CI:-}" = true ]; then
  cat "$pg_log" >&2
  echo "test.sh: the PostgreSQL cluster could not be started; under CI that fails the run." >&2
  exit 1
else
  echo "test.sh: the PostgreSQL cluster could not be started ($(tail -n 1 "$pg_log")): every PostgreSQL case is skipped."
fi

status=0
probando=$(date +%s)
ctest --test-dir "$build" --output-on-failure -j"${KR_JOBS:-$(nproc)}" --timeout 300 || status=$?
probado=$(date +%s)

# Every test writes its cases to test-results/ (GoogleTest's XML); a PostgreSQL case is one whose
# name ends in "PostgreSQL".
results="$build/test-results"
pg_cases() { cat "$results"/*.xml 2>/dev/null | grep '<testcase ' | grep -E 'name="[^"]*PostgreSQL"' | grep -c "$1" || true; }
ran=$(pg_cases 'result="completed"')
skipped=$(pg_cases 'result="skipped"')
no_server=$(cat "$results"/*.xml 2>/dev/null | grep -c 'KR_PG_HOST is not set' || true)
echo "PostgreSQL: $ran cases ran, $skipped skipped."
if [ "${CI:-}" = true ] && { [ "$ran" -eq 0 ] || [ "$no_server" -gt 0 ]; }; then
  echo "test.sh: under CI every PostgreSQL case must run." >&2
  [ "$status" -ne 0 ] || status=1
fi
echo "test.sh: packages and build $((construido - inicio)) s, tests $((probado - probando)) s, in all $((probado - inicio)) s on $(nproc) cores (${KR_JOBS:-$(nproc)} jobs)."
scripts/tiempo-pruebas.sh "$build" || { [ "$status" -ne 0 ] || status=1; }
exit "$status"
