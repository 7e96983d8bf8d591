#!/usr/bin/env bash
# Builds the program and the admin tool (nothing else: the tests and the benchmark are built
# by scripts/test.sh) and starts the program. On the first run it creates the database file
# beside the program and asks on the terminal for the first guard, who can then sign in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
ninja -C "$build" -j2 jagawisma jagawisma-admin
bin="$build/bin"
if [ ! -e "$bin/DBJgws.mdb" ]; then
    "$bin/jagawisma-admin" init
    echo "Belum ada satpam. Masukkan satpam pertama, yang akan masuk dengan kode ini."
    # Ask again until the guard is stored: a database without any guard cannot be signed in to.
    while true; do
        read -r -p "Kode Satpam: " code
        read -r -p "Nama: " name
        read -r -p "Level (ADMIN/USER): " level
        "$bin/jagawisma-admin" add-guard --code "$code" --name "$name" --level "$level" && break
        echo "Satpam belum tersimpan; silakan masukkan sekali lagi."
    done
fi
exec "$bin/jagawisma"
