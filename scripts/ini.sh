# The station INI's setter and getter for the scripts, on the file "$ini" (Windows lines kept);
# sections and keys compare without regard to case. Sourced, not run.
# Sets KEY=VALUE in [SECTION], adding the key or the section when missing.
ini_set() {
  awk -v section="$1" -v key="$2" -v value="$3" '
    function name(line) { sub(/\r$/, "", line); gsub(/^[ \t]+|[ \t]+$/, "", line); return tolower(line) }
    NR == 1 && /\r$/ { eol = "\r" }
    { line = name($0) }
    line ~ /^\[/ {
      if (inside && !done) { printf "%s=%s%s\n", key, value, eol; done = 1 }
      inside = (line == "[" tolower(section) "]"); if (inside) seen = 1
    }
    inside && !done && index(line, "=") && name(substr(line, 1, index(line, "=") - 1)) == tolower(key) {
      printf "%s=%s%s\n", key, value, eol; done = 1; next
    }
    { print }
    END {
      if (NR == 0) eol = "\r"
      if (!done) { if (!seen) printf "[%s]%s\n", section, eol; printf "%s=%s%s\n", key, value, eol }
    }' "$ini" >"$ini.tmp" && mv "$ini.tmp" "$ini"
}
# The value of KEY in [SECTION] (blanks and one pair of quotes removed); with no KEY, "[]" when
# the section exists.
ini_get() {
  awk -v section="$1" -v key="${2:-}" '
    function name(line) { sub(/\r$/, "", line); gsub(/^[ \t]+|[ \t]+$/, "", line); return line }
    { line = name($0) }
    line ~ /^\[/ { inside = (tolower(line) == "[" tolower(section) "]"); if (inside && key == "") { print "[]"; exit } next }
    inside && index(line, "=") && tolower(name(substr(line, 1, index(line, "=") - 1))) == tolower(key) {
      value = name(substr(line, index(line, "=") + 1)); if (value ~ /^".*"$/) value = substr(value, 2, length(value) - 2)
      print value; exit
    }' "$ini"
}
