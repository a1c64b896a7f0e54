#!/usr/bin/env bash
# Include direction: fails when a source file includes a header of a library that its own
# library does not use (a lower business folder reaching voucher/, platform/ reaching a business
# folder...). RULES lists, per folder, the folders it may include (written by CMake from the
# libraries' dependencies); every include of SRC_DIR is checked.
# Usage: include_direction.sh RULES SRC_DIR
set -euo pipefail
rules=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
src=$(cd "$2" && pwd)
cd "$src"
grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
    sed -E 's|^\./||; s/^([^:]+):([0-9]+):[^"]*"([^"]+)".*/\1 \2 \3/' |
    awk -v rules="$rules" '
    BEGIN {
        while ((getline l < rules) > 0) {
            n = split(l, f, " ")
            if (f[1] == "dir") { dirs[f[2]] = 1; for (i = 3; i <= n; i++) allowed[f[2], f[i]] = 1 }
        }
    }
    # The library folder a path belongs to (the longest folder that holds it).
    function owner(path,   d, best) {
        best = ""
        for (d in dirs) if (index(path, d "/") == 1 && length(d) > length(best)) best = d
        return best
    }
    # A path with its "x/.." steps removed.
    function normal(path,   n, p, out, i, k) {
        n = split(path, p, "/"); k = 0
        for (i = 1; i <= n; i++) {
            if (p[i] == "." || p[i] == "") continue
            if (p[i] == ".." && k > 0) { k--; continue }
            out[++k] = p[i]
        }
        path = out[1]
        for (i = 2; i <= k; i++) path = path "/" out[i]
        return path
    }
    function exists(path,   l) { if ((getline l < path) >= 0) { close(path); return 1 } return 0 }
    {
        file = $1; line = $2; header = $3
        own = owner(file)
        if (own == "") next
        dir = file; sub(/\/[^\/]*$/, "", dir)
        target = normal(dir "/" header)
        if (!exists(target)) target = header
        if (!exists(target)) next   # generated header
        to = owner(target)
        if (to == "" || to == own || (own, to) in allowed) next
        printf "%s:%s: includes %s, but the library of %s/ does not use %s/\n", file, line, target, own, to
        failed = 1
    }
    END { exit failed }'
