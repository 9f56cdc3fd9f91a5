# Sourced by scripts/test: a PostgreSQL server for one test run, in a
# temporary folder, owned by an unprivileged user, on a free loopback port.
# Sets VANDREL_PG_HOST/PORT/USER, or VANDREL_PG_UNAVAILABLE with the reason.

pg_temp_dir=""
pg_temp_user=""

pg_temp_as() {
  if [[ -n "$pg_temp_user" ]]; then
    runuser -u "$pg_temp_user" -- "$@"
  else
    "$@"
  fi
}

pg_temp_free_port() {
  local p
  for _ in $(seq 1 50); do
    p=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

pg_temp_unavailable() {
  export VANDREL_PG_UNAVAILABLE="$1"
  unset VANDREL_PG_HOST VANDREL_PG_PORT VANDREL_PG_USER
  echo "test: PostgreSQL tests will be skipped: $1" >&2
  return 1
}

# Starts (or starts again) the server of $pg_temp_dir: pg_temp_run BIN PORT.
# Commits are written to the log before they are acknowledged (without fsync
# that is one write): a killed server must keep what it said it committed,
# as a real one does.
pg_temp_run() {
  pg_temp_as "$1/pg_ctl" -D "$pg_temp_dir/data" -l "$pg_temp_dir/server.log" -w -t 60 \
    -o "-p $2 -k $pg_temp_dir -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null
}

# Kills the server of $pg_temp_dir as a crash would: every connection drops.
pg_temp_kill() {
  pg_temp_as "$1/pg_ctl" -D "$pg_temp_dir/data" -m immediate stop >/dev/null
}

pg_temp_start() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [[ -x "$bin/initdb" ]] || { pg_temp_unavailable "no PostgreSQL server binaries installed"; return 1; }

  # PostgreSQL refuses to run as root.
  if [[ $(id -u) -eq 0 ]]; then
    id postgres >/dev/null 2>&1 || { pg_temp_unavailable "running as root and no 'postgres' user exists"; return 1; }
    pg_temp_user=postgres
  fi

  pg_temp_dir=$(mktemp -d /tmp/vandrel-pg.XXXXXX)
  chmod 700 "$pg_temp_dir"
  [[ -n "$pg_temp_user" ]] && chown "$pg_temp_user" "$pg_temp_dir"

  local port
  port=$(pg_temp_free_port) || { pg_temp_unavailable "no free loopback port"; return 1; }

  if ! pg_temp_as "$bin/initdb" -D "$pg_temp_dir/data" -U postgres --auth=trust \
      --encoding=UTF8 --locale=C.UTF-8 >"$pg_temp_dir/initdb.log" 2>&1; then
    pg_temp_unavailable "initdb failed: $(tail -n 3 "$pg_temp_dir/initdb.log" | tr '\n' ' ')"
    return 1
  fi
  if ! pg_temp_run "$bin" "$port"; then
    pg_temp_unavailable "the server did not start: $(tail -n 3 "$pg_temp_dir/server.log" | tr '\n' ' ')"
    return 1
  fi
  export VANDREL_PG_HOST=127.0.0.1 VANDREL_PG_PORT=$port VANDREL_PG_USER=postgres
  export VANDREL_PG_BIN="$bin" VANDREL_PG_DATA="$pg_temp_dir/data"
  unset VANDREL_PG_UNAVAILABLE
  echo "test: PostgreSQL on 127.0.0.1:$port" >&2
}

pg_temp_stop() {
  if [[ -n "$pg_temp_dir" && -d "$pg_temp_dir/data" ]]; then
    local bin
    bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    pg_temp_as "$bin/pg_ctl" -D "$pg_temp_dir/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  [[ -n "$pg_temp_dir" ]] && rm -rf "$pg_temp_dir"
  pg_temp_dir=""
}
