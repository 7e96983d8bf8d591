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
    read -r -p "Kode Satpam: " code
    read -r -p "Nama: " name
    read -r -p "Level (ADMIN/USER): " level
    "$bin/jagawisma-admin" add-guard --code "$code" --name "$name" --level "$level"
fi
exec "$bin/jagawisma"
