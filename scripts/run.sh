#!/usr/bin/env bash
# Builds Versalune and starts Scribewell on the embedded default: SQLite stand-ins of both database
# servers in build/program/servers (created when missing, so a member's progress survives) and the
# stand-in web host on 127.0.0.1:8737 (ends by itself once neither program runs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD=${BUILD_DIR:-build}

PROGRAM="$BUILD/program"
SERVERS="$PROGRAM/servers"
WEB_PORT=8737

setup=("$PROGRAM/versalune-setup" --root "$SERVERS")
KOREAN="$(pwd)/../shared/data/krv-1961"
if [ -d "$KOREAN" ]; then setup+=(--korean-json "$KOREAN"); fi
"${setup[@]}"

if ! (exec 3<>"/dev/tcp/127.0.0.1/$WEB_PORT") 2>/dev/null; then
  nohup "$PROGRAM/versalune-webhost" --port "$WEB_PORT" --pub "$SERVERS/pub" --log "$PROGRAM/webhost.log" --watch \
    >/dev/null 2>&1 &
  disown
fi

if [ ! -x "$PROGRAM/Scribewell" ]; then
  echo "run.sh: $PROGRAM/Scribewell has not been built (the client is not part of this build yet)." >&2
  exit 1
fi
exec "$PROGRAM/Scribewell"
