#!/usr/bin/env bash
# Builds the benchmarks in Release and prints the table of the counter's speed goals: each goal,
# the program's figure, the engine's own figure for the same statements (raw), their ratio and
# whether the goal is met. The benchmarks take turns between the layer and the engine alone
# themselves. SQLite always; PostgreSQL on the server of the KR_PG_* variables, or on a
# throw-away cluster of this run when they are not set. KR_BENCH_ARTICULOS sets the size of the
# counter's shop (1 000 000 by default; kept between runs, see README); the raw outputs stay in
# the folder printed at the end. A goal no benchmark measures is printed as such.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KR_BENCH_BUILD:-build/release}"
benches=(bench_counter bench_grabar_cpte bench_lineas_grilla bench_lookup_articles bench_db_literals)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKR_BUILD_BENCH=ON -DKR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"${KR_JOBS:-$(nproc)}" --target "${benches[@]}" bench_actualiza_esquema >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

if [ -z "${KR_PG_HOST:-}" ]; then
  KR_PG_STATE="$(mktemp -d "${TMPDIR:-/tmp}/kr-pg-bench.XXXXXX")"
  export KR_PG_STATE
  trap 'scripts/pg-cluster.sh stop >/dev/null 2>&1 || true' EXIT
  if pg_env="$(scripts/pg-cluster.sh start 2>/dev/null)"; then
    eval "$pg_env"
  else
    echo "bench.sh: no PostgreSQL server (scripts/pg-cluster.sh start failed): SQLite only." >&2
  fi
fi

out="$(mktemp -d "${TMPDIR:-/tmp}/kr-bench.XXXXXX")"
# Each benchmark's own table (stdout), its progress (stderr) and, for the Google Benchmark
# programs, their figures as JSON. A benchmark that fails leaves its rows out, not the others.
for b in "${benches[@]}"; do
  echo "bench.sh: $b..." >&2
  "$build/bench/$b" --benchmark_out="$out/$b.json" --benchmark_out_format=json >"$out/$b.txt" 2>"$out/$b.log" ||
    echo "bench.sh: $b exited with $? (see $out/$b.log)" >&2
done

# The upgrade of a shop of that size from the previous release's schema, on each engine.
articulos="${KR_BENCH_ARTICULOS:-1000000}"
echo "bench.sh: bench_actualiza_esquema..." >&2
"$build/bench/bench_actualiza_esquema" --articulos "$articulos" >"$out/actualiza_sqlite.up" 2>"$out/actualiza_sqlite.log" ||
  echo "bench.sh: bench_actualiza_esquema exited with $? (see $out/actualiza_sqlite.log)" >&2
if [ -n "${KR_PG_HOST:-}" ]; then
  "$build/bench/bench_actualiza_esquema" --articulos "$articulos" --postgres >"$out/actualiza_pg.up" 2>"$out/actualiza_pg.log" ||
    echo "bench.sh: bench_actualiza_esquema --postgres exited with $? (see $out/actualiza_pg.log)" >&2
fi

python3 - "$out" <<'EOF'
import json, os, re, sys

out = sys.argv[1]

# The rows of the benchmarks' own tables: | engine | name | layer (ms) | engine (ms) | ratio | goal | met |
rows = []
for name in os.listdir(out):
    if not name.endswith(".txt"):
        continue
    for line in open(os.path.join(out, name), encoding="utf-8"):
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 7 and re.match(r"^[0-9.]+$", cells[2]) and re.match(r"^[0-9.]+$", cells[3]):
            rows.append({"bench": name[:-4], "engine": cells[0], "name": cells[1], "layer": float(cells[2]), "raw": float(cells[3])})

def bench_json(bench):
    try:
        return json.load(open(os.path.join(out, bench + ".json"), encoding="utf-8")).get("benchmarks", [])
    except (OSError, ValueError):
        return []

def find(bench, engine, pattern):
    return [r for r in rows if r["bench"] == bench and r["engine"] == engine and re.search(pattern, r["name"])]

table = []
def row(measure, engine, goal, program, raw, met, note=""):
    table.append((measure, engine, goal, program, raw, met, note))

def ms(v):
    return "—" if v is None else (f"{v:.3f}" if v < 10 else f"{v:.1f}")

def pair(measure, bench, engine, pattern, goal, check, label=lambda r: r["name"]):
    found = find(bench, engine, pattern)
    if not found:
        row(measure, engine, goal, None, None, None, f"not measured ({bench} gave no such figure)")
    for r in found:
        row(f"{measure}: {label(r)}" if len(found) > 1 else measure, engine, goal, r["layer"], r["raw"],
            check(r["layer"], r["raw"]))

for engine, kind, limit in [("PostgreSQL", "on account", 20), ("PostgreSQL", "paid in cash", 25), ("SQLite", "on account", 8),
                            ("SQLite", "paid in cash", 8)]:
    pair(f"whole 50-line save, {kind}", "bench_grabar_cpte", engine, re.escape(kind) + r".*save by ActualizarDatos",
         f"≤ {limit} ms, ≤ 1.5 × raw", lambda l, r, limit=limit: l <= limit and l <= 1.5 * r)
# bench_grabar_cpte's lines "<engine> round trips of a save, <case>, at 10, 50, 200 lines: A B C".
trips = []
grabar = os.path.join(out, "bench_grabar_cpte.txt")
for line in open(grabar, encoding="utf-8") if os.path.exists(grabar) else []:
    m = re.match(r"^(\S+) round trips of a save, (.+), at 10, 50, 200 lines: (\d+) (\d+) (\d+)$", line.strip())
    if m:
        trips.append(m.groups())
if not trips:
    row("save's round trips at 10, 50, 200 lines", "PostgreSQL", "no more with more lines", None, None, None,
        "not measured (bench_grabar_cpte gave no count)")
for engine, kind, *counts in trips:
    # A longer ticket may send fewer (its articles partly read by the save before it), never more.
    row(f"save's round trips at 10, 50, 200 lines, {kind}", engine, "no more with more lines", None, None,
        all(int(c) <= int(counts[0]) for c in counts), " / ".join(counts))
pair("the save's batch through the layer", "bench_grabar_cpte", "SQLite", r"its batch through the layer", "≤ 1.2 × raw",
     lambda l, r: l <= 1.2 * r, lambda r: r["name"].split(":")[0])

grid = [b for b in bench_json("bench_lineas_grilla") if b.get("run_type", "iteration") == "iteration"]
if not grid:
    row("a line typed", "SQLite", "≤ 5 ms", None, None, None, "not measured (bench_lineas_grilla gave no figure)")
for b in grid:
    for counter in sorted((k for k in b if re.match(r"^linea\d+_ms$", k)), key=lambda k: int(k[5:-3])):
        v = b[counter]
        row(f"a line typed: line {counter[5:-3]} of 200", "SQLite", "≤ 5 ms", v, None, v <= 5)
    # Beside it, no goal: line 1 typed at once, before the window's idle work had its time.
    if "linea1_sin_espera_ms" in b:
        row("a line typed: line 1 with no wait", "SQLite", "—", b["linea1_sin_espera_ms"], None, None,
            "no goal: typed before the idle work had its 300 ms")

# The contains search on the server, against its goal and SQLite's answer to the same search.
sqlite_parts = {r["name"]: r["layer"] for r in find("bench_counter", "SQLite", r"^F5 by part")}
parts = find("bench_counter", "PostgreSQL", r"^F5 by part")
if not parts:
    row("contains search", "PostgreSQL", "≤ 30 ms, ≤ 3 × SQLite's", None, None, None, "not measured")
for r in parts:
    other = sqlite_parts.get(r["name"])
    row(f"contains search: {r['name']}", "PostgreSQL", "≤ 30 ms, ≤ 3 × SQLite's", r["layer"], r["raw"],
        other is not None and r["layer"] <= 30 and r["layer"] <= 3 * other,
        f"SQLite {ms(other)} ms" if other is not None else "SQLite not measured")

# The window beside the very statement it sent (bench_lookup_articles, 200 000 articles).
for engine in ("SQLite", "PostgreSQL"):
    pair("the lookup window's F5 by prefix", "bench_lookup_articles", engine, r"^F5 by prefix", "≤ 1.5 × its statement",
         lambda l, r: l <= 1.5 * r)
pair("F5 by prefix, its statement through the layer", "bench_counter", "SQLite", r"^F5 by start", "≤ 1.5 × raw",
     lambda l, r: l <= 1.5 * r)
pair("F5 by prefix, its statement through the layer", "bench_counter", "PostgreSQL", r"^F5 by start", "≤ 1.5 × raw",
     lambda l, r: l <= 1.5 * r)
for engine in ("SQLite", "PostgreSQL"):
    pair("article by code", "bench_counter", engine, r"^code lookup", "≤ 1.15 × raw", lambda l, r: l <= 1.15 * r)
pair("article search, not found", "bench_counter", "SQLite", r"^barcode scan, not found", "≤ 1.5 × raw",
     lambda l, r: l <= 1.5 * r)

literals = {}
for b in bench_json("bench_db_literals"):
    m = re.match(r"^BM_StatementWithNLiterals/(\d+)$", b.get("name", ""))
    if m and b.get("run_type", "iteration") == "iteration":
        unit = {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        literals[int(m.group(1))] = b["real_time"] * unit / int(m.group(1))
if not literals:
    row("one statement with N literals", "SQLite", "≤ 1 µs a literal at 100 000", None, None, None, "not measured")
for n, us in sorted(literals.items()):
    row(f"one statement with {n} literals (µs a literal)", "SQLite", "≤ 1 µs a literal", us, None,
        us <= 1 if n == max(literals) else None)
# bench_actualiza_esquema's last line: "<engine>: upgrade from version N of K articles: S s (steps …), goal …".
upgrades = []
for name in sorted(os.listdir(out)):
    if name.endswith(".up"):
        for line in open(os.path.join(out, name), encoding="utf-8"):
            m = re.match(r"^(\S+): upgrade from version (\d+) of (\d+) articles: ([0-9.]+) s", line)
            if m:
                upgrades.append(m.groups())
for engine, version, articles, seconds in upgrades:
    row(f"upgrading a {int(articles):,}-article shop from version {version}".replace(",", " "), engine, "≤ 2 min",
        float(seconds) * 1000, None, float(seconds) <= 120)
if not upgrades:
    row("upgrading a 1 000 000-article shop", "both", "≤ 2 min", None, None, None, "not measured (bench_actualiza_esquema gave no figure)")
# bench_counter's line per engine: "<engine>: the N-article shop built in S s" or "… kept from an earlier run".
shops = []
try:
    for line in open(os.path.join(out, "bench_counter.txt"), encoding="utf-8"):
        m = re.match(r"^(\S+): the (\d+)-article shop (?:built in ([0-9.]+) s|kept)", line)
        if m:
            shops.append(m.groups())
except OSError:
    pass
for engine, articles, seconds in shops:
    limit = 60 if engine == "SQLite" else 120
    measure = f"building the {int(articles):,}-article shop".replace(",", " ")
    if seconds is None:
        row(measure, engine, f"≤ {limit} s", None, None, None, "kept (built by an earlier run)")
    else:
        row(measure, engine, f"≤ {limit} s", float(seconds) * 1000, None, float(seconds) <= limit)
if not shops:
    row("building the 1 000 000-article shop", "both", "≤ 60 s SQLite, ≤ 120 s PostgreSQL", None, None, None, "not measured (bench_counter gave no figure)")

print("| measure | engine | goal | program (ms) | raw (ms) | ratio | met | |")
print("|---|---|---|---:|---:|---:|---|---|")
for measure, engine, goal, program, raw, met, note in table:
    ratio = f"{program / raw:.2f}" if program is not None and raw else "—"
    mark = "—" if met is None else ("✓" if met else "✗")
    print(f"| {measure} | {engine} | {goal} | {ms(program)} | {ms(raw)} | {ratio} | {mark} | {note} |")
EOF
echo
echo "bench.sh: each benchmark's own output is in $out"
