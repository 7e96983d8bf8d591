#!/usr/bin/env bash
# Builds the program and starts it. On the first run it creates the database file beside the
# program and asks on the terminal for the first guard, who can then sign in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
bin="$root/build/bin"
if [ ! -e "$bin/DBJgws.mdb" ]; then
    "$bin/jagawisma-admin" init
    echo "No guard exists yet. Enter the first guard, who will sign in with this code."
    # Ask again until the guard is stored: a database without any guard cannot be signed in to.
    while true; do
        read -r -p "Kode Satpam: " code
        read -r -p "Nama: " name
        read -r -p "Level (ADMIN/USER): " level
        "$bin/jagawisma-admin" add-guard --code "$code" --name "$name" --level "$level" && break
        echo "The guard was not stored; please enter it again."
    done
fi
exec "$bin/jagawisma"
