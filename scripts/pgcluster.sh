#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: nothing else on the machine is touched.
#
#   scripts/pgcluster.sh start DIR   makes the cluster in DIR (which must be empty or absent)
#                                    and starts it; DIR/env holds what the tests read
#   scripts/pgcluster.sh stop DIR    stops it at once and removes DIR
#
# The server listens on no network address, only on a Unix socket in DIR/socket, a folder of
# mode 0700: only the cluster's owner (and root) can reach it. Run as root, the cluster belongs
# to the user postgres (initdb refuses root) and root signs in as postgres by peer
# authentication; run as anyone else, it belongs to that user. Every other role signs in
# with its password, which the tests keep in a password file of their own.
set -euo pipefail

usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || usage
action=$1
dir=$2

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bindir" ]; then
    echo "$0: PostgreSQL is not installed (scripts/deps.sh installs it)" >&2
    exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    as_owner=(runuser -u postgres --)
else
    owner=$(id -un)
    as_owner=()
fi

case "$action" in
start)
    mkdir -p "$dir"
    if [ -n "$(ls -A "$dir")" ]; then
        echo "$0: $dir is not empty" >&2
        exit 1
    fi
    chmod 0700 "$dir"
    mkdir -m 0700 "$dir/socket"
    [ "$owner" = "$(id -un)" ] || chown -R "$owner": "$dir"
    "${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -U "$owner" -E UTF8 --locale=C.UTF-8 \
        --auth-local=peer --auth-host=reject >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }
    # The owner by peer (root standing in for postgres), everyone else by password.
    "${as_owner[@]}" tee "$dir/data/pg_hba.conf" >/dev/null <<EOF
local all $owner peer map=owner
local all all scram-sha-256
EOF
    "${as_owner[@]}" tee "$dir/data/pg_ident.conf" >/dev/null <<EOF
owner $owner $owner
owner root $owner
EOF
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories='$dir/socket' -c fsync=on \
            -c synchronous_commit=on -c max_connections=60" start >/dev/null ||
        { cat "$dir/server.log" >&2; exit 1; }
    cat >"$dir/env" <<EOF
export JAGAWISMA_TEST_PGHOST='$dir/socket'
export JAGAWISMA_TEST_PGPORT=5432
export JAGAWISMA_TEST_PGSUPERUSER='$owner'
EOF
    ;;
stop)
    [ -d "$dir" ] || exit 0
    if [ -f "$dir/data/postmaster.pid" ]; then
        "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
*)
    usage
    ;;
esac
