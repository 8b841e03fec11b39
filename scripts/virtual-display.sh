# Sourced by every script that starts Tessivo without a desktop (the
# end-to-end tests, scripts/run, scripts/screenshots, the start-up benchmark).
#
# start_virtual_display DIR [SCREEN]: starts Xvfb on a free display number
# and waits until the display answers, then exports DISPLAY and leaves the
# server's pid in VIRTUAL_DISPLAY_PID. Xvfb names its number before a client
# can always reach it, and on a busy machine with other X servers it may never
# be reached: then it starts again, on a number it finds afresh. Returns 1
# after three starts without an answer; DIR/xvfb.log holds the last server's
# words. Without -noreset the server resets each time its last client leaves
# (the probe, a program that ended), and a program started during the reset
# cannot connect and aborts.
start_virtual_display() {
  local dir=$1 screen=${2:-1280x1024x24} attempt deadline number
  VIRTUAL_DISPLAY_PID=""
  for attempt in 1 2 3; do
    : >"$dir/display"
    Xvfb -displayfd 9 -screen 0 "$screen" -nolisten tcp -noreset 9>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    VIRTUAL_DISPLAY_PID=$!
    deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
      number=$(head -n1 "$dir/display")
      if [ -n "$number" ] && DISPLAY=:$number xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=:$number
        return 0
      fi
      kill -0 "$VIRTUAL_DISPLAY_PID" 2>/dev/null || break
      sleep 0.1
    done
    echo "Xvfb (attempt $attempt): no display answered; starting again" >&2
    kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
    wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
    VIRTUAL_DISPLAY_PID=""
  done
  return 1
}
