# Sourced by the scripts that start a private server: free_port NAME prints a port of 127.0.0.1
# that nothing listens on (a connection to it is refused); NAME is for the error message.
free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  echo "$1: no free port found" >&2
  return 1
}
