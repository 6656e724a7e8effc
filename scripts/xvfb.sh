# Sourced by the scripts that need a display of their own.

# Starts Xvfb on a display it finds free, exports DISPLAY and keeps its id in XVFB_PID.
start_private_xvfb() {
  local announcement
  announcement="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$announcement" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  # Xvfb writes the display number once it accepts clients.
  for _ in $(seq 100); do
    if [ -s "$announcement" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  local number
  number="$(cat "$announcement")"
  rm -f "$announcement"
  if [ -z "$number" ]; then
    echo "Xvfb did not start" >&2
    stop_private_xvfb
    return 1
  fi
  export DISPLAY=":$number"
}

stop_private_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  fi
  return 0
}
