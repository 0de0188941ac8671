#!/usr/bin/env bash
# Runs a command under its own Xvfb display with openbox, so windows are activated and maximised
# as on a desktop. The display number is picked free; everything started here is stopped after.
set -u
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then DISP=$n; break; fi
done
Xvfb ":$DISP" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${DISP}" ] && break; sleep 0.1; done
export DISPLAY=":$DISP"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
OPID=$!
sleep 0.5
"$@"
rc=$?
kill "$OPID" "$XPID" 2>/dev/null
wait 2>/dev/null
exit $rc
