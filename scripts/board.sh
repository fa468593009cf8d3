#!/usr/bin/env bash
# Starts a local daily board and a game pointed at it (docs/board.md):
#   bash scripts/board.sh [GAME OPTIONS...]
#     fruitbox-board on SQLite (build/board.sqlite) with two workers of its own, serving the
#     web build (build-web/, built first when missing) at http://127.0.0.1:8080/, and the
#     desktop game started with --board http://127.0.0.1:8080 and the options given.
#   bash scripts/board.sh --postgres [--workers N] [GAME OPTIONS...]
#     the same on a PostgreSQL cluster of its own (build/board-pg/, kept between runs), with
#     N `fruitbox-board worker` processes (default 3) verifying beside the server.
#   --no-game serves without starting the game (Ctrl-C stops it); --no-web skips the web
#   build. BOARD_PORT sets the port. Everything started here stops with the game.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${BOARD_PORT:-8080}
postgres=0
workers=3
game=1
web=1
game_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --postgres) postgres=1 ;;
    --workers) workers=$2; shift ;;
    --no-game) game=0 ;;
    --no-web) web=0 ;;
    *) game_args+=("$1") ;;
  esac
  shift
done
case $workers in '' | *[!0-9]*) echo "--workers takes a number" >&2; exit 2 ;; esac
case $port in '' | *[!0-9]*) echo "BOARD_PORT takes a number" >&2; exit 2 ;; esac

[ -x build/fruitbox-board ] && [ -x build/fruitbox ] || bash scripts/build.sh
web_args=()
if [ "$web" = 1 ]; then
  if [ ! -f "${WEB_BUILD_DIR:-build-web}/index.html" ]; then
    export WEB_DEPS_DIR=${WEB_DEPS_DIR:-$HOME/.cache/fruitbox/web-deps}
    bash scripts/web.sh
  fi
  web_args=(--web "${WEB_BUILD_DIR:-build-web}")
fi

pids=()
pg_stop=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ ${#pg_stop[@]} -gt 0 ]; then "${pg_stop[@]}" >/dev/null 2>&1 || true; fi
}
trap stop EXIT
trap 'exit 130' INT TERM

if [ "$postgres" = 1 ]; then
  bin=$(pg_config --bindir)
  [ -x "$bin/initdb" ] || bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
  pg=$PWD/build/board-pg
  as=()
  # The server refuses to run as root: as root it runs as the postgres user, in a folder it owns.
  if [ "$(id -u)" -eq 0 ]; then as=(runuser -u postgres --); fi
  if [ ! -d "$pg/data" ]; then
    mkdir -p "$pg"
    [ ${#as[@]} -eq 0 ] || chown postgres "$pg"
    "${as[@]}" "$bin/initdb" -D "$pg/data" -A trust -U fb -E UTF8 >/dev/null
  fi
  "${as[@]}" "$bin/pg_ctl" -D "$pg/data" -l "$pg/log" -w \
    -o "-k $pg -c listen_addresses='' -p 54329" start >/dev/null
  pg_stop=("${as[@]}" "$bin/pg_ctl" -D "$pg/data" -m fast -w stop)
  "${as[@]}" "$bin/psql" -h "$pg" -p 54329 -U fb -d postgres -tAc \
    "SELECT 1 FROM pg_database WHERE datname = 'board'" | grep -q 1 ||
    "${as[@]}" "$bin/createdb" -h "$pg" -p 54329 -U fb board
  db="postgresql://fb@/board?host=${pg//\//%2F}&port=54329"
  build/fruitbox-board migrate --db "$db"
  for i in $(seq 1 "$workers"); do
    build/fruitbox-board worker --db "$db" --game build/fruitbox &
    pids+=($!)
  done
  server_workers=0
else
  db=build/board.sqlite
  server_workers=2
fi

build/fruitbox-board serve --listen "127.0.0.1:$port" --db "$db" --game build/fruitbox \
  --workers "$server_workers" "${web_args[@]}" &
pids+=($!)
# Ready when it answers.
for _ in $(seq 1 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
  sleep 0.1
done
echo "board: http://127.0.0.1:$port/ (today's top: /v1/daily/$(date -u +%F)/top)"

if [ "$game" = 1 ]; then
  build/fruitbox --board "http://127.0.0.1:$port" "${game_args[@]}"
else
  wait "${pids[-1]}"
fi
