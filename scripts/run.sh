#!/usr/bin/env bash
# Builds Versalune and starts Scribewell on the embedded default: SQLite stand-ins of both database
# servers in build/program/servers (created when missing, so a member's progress survives) and the
# stand-in web host on 127.0.0.1:$VERSALUNE_WEB_PORT (default 8737; ends by itself once the programs
# started here have ended).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD=${BUILD_DIR:-build}

PROGRAM="$BUILD/program"
SERVERS="$PROGRAM/servers"
WEB_PORT=${VERSALUNE_WEB_PORT:-8737}

setup=("$PROGRAM/versalune-setup" --root "$SERVERS")
KOREAN="$(pwd)/../shared/data/krv-1961"
if [ -d "$KOREAN" ]; then setup+=(--korean-json "$KOREAN"); fi
"${setup[@]}"

# The programs started here hold a shared lock on this file (descriptor 9, handed down from this
# shell to the client and on to what it starts); the web host ends once no one holds it.
LOCK="$PROGRAM/.running.lock"
exec 9>>"$LOCK"
flock -s 9

# What answers on the port must be our web host: its Server header says so.
our_host() {
  local answer
  answer=$(timeout 5 bash -c 'exec 3<>"/dev/tcp/127.0.0.1/$1"; printf "HEAD / HTTP/1.0\r\n\r\n" >&3; cat <&3' _ "$WEB_PORT" 2>/dev/null) || true
  grep -qiE $'^Server: versalune-webhost\r?$' <<<"$answer"
}

if (exec 3<>"/dev/tcp/127.0.0.1/$WEB_PORT") 2>/dev/null; then
  if ! our_host; then
    echo "run.sh: something else answers on 127.0.0.1:$WEB_PORT, not versalune-webhost;" \
      "set VERSALUNE_WEB_PORT to a free port (the build then writes it into the settings)." >&2
    exit 1
  fi
else
  nohup "$PROGRAM/versalune-webhost" --port "$WEB_PORT" --pub "$SERVERS/pub" --log "$PROGRAM/webhost.log" \
    --watch --watch-lock "$LOCK" >/dev/null 2>&1 9>&- &
  disown
fi

if [ ! -x "$PROGRAM/Scribewell" ]; then
  echo "run.sh: $PROGRAM/Scribewell has not been built (the client is not part of this build yet)." >&2
  exit 1
fi
exec "$PROGRAM/Scribewell"
