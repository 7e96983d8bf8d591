#!/usr/bin/env bash
# Builds everything and runs every test; then builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-asan/) and runs every test there too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j2)
"$root/scripts/build.sh" "$root/build-asan" -DJAGAWISMA_SANITIZE=ON
(cd "$root/build-asan" && ctest --output-on-failure -j2)
