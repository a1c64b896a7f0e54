#!/usr/bin/env bash
# The save reads the screen once and sees no widget: fails when a file under voucher/grabacion/
# other than the reader (LecturaCpte.cpp) reads a control, that is, uses TextoCaja,
# TextoEncabezado, TextMatrix, ->Text, ->Value, ->Caption, ->ListIndex, ->Visible or ->isChecked
# outside a line comment, or includes the window's header, the controls' header or a Qt widget
# header. PENDING, when given, lists files (one a line, relative to SRC_DIR, '#' starts a comment)
# whose reads are not moved into the reader yet; a listed file that reads no control, or is not
# there, fails too, so that the list only shrinks.
# Usage: grabacion_controles.sh SRC_DIR [PENDING]
set -euo pipefail
src=$(cd "$1" && pwd)
pending=/dev/null
[ -n "${2:-}" ] && pending=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
cd "$src"
[ -d voucher/grabacion ] || { echo "no voucher/grabacion/ under $src" >&2; exit 2; }
find voucher/grabacion -type f \( -name '*.cpp' -o -name '*.h' \) ! -name LecturaCpte.cpp | sort |
    awk -v pending="$pending" '
    BEGIN {
        while ((getline l < pending) > 0) {
            sub(/#.*/, "", l); gsub(/[[:space:]]/, "", l)
            if (l != "") skip[l] = 1
        }
    }
    {
        file = $0
        seen[file] = 1
        n = 0; hits = 0
        while ((getline l < file) > 0) {
            n++
            sub(/\/\/.*/, "", l)
            # Whole names only: SetTextMatrix writes a cell, ->TextColor is no box text.
            if (match(l, /^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](voucher\/FrmMvVentas\.h|platform\/ui\/Controls\.h|Q[A-Za-z]*(Widget|Dialog|Label|Action|ToolBar|Frame|Edit|Box|Button|Window|Layout))[">]/)) {
                token = substr(l, RSTART, RLENGTH); sub(/^[^"<]*["<]/, "", token); sub(/[">]$/, "", token)
                printf "%s:%d: includes a widget header (%s)\n", file, n, token
                failed = 1
                continue
            }
            if (match(" " l " ", /[^A-Za-z0-9_](TextoCaja|TextoEncabezado|TextMatrix)[^A-Za-z0-9_]|->(Text|Value|Caption|ListIndex|Visible|isChecked)[^A-Za-z0-9_]/)) {
                hits++
                if (file in skip) continue
                token = substr(" " l " ", RSTART, RLENGTH); sub(/^[^A-Za-z>-]/, "", token); sub(/[^A-Za-z]$/, "", token)
                printf "%s:%d: reads a control (%s) outside the reader LecturaCpte.cpp\n", file, n, token
                failed = 1
            }
        }
        close(file)
        if ((file in skip) && hits == 0) { printf "%s: listed as pending but reads no control\n", file; failed = 1 }
    }
    END {
        for (f in skip) if (!(f in seen)) { printf "%s: listed as pending but not under voucher/grabacion/\n", f; failed = 1 }
        exit failed
    }'
