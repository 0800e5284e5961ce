#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over core/ with the build's compile commands.
# Usage: scripts/check-tidy.sh BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?usage: scripts/check-tidy.sh BUILD_FOLDER}
cd "$root"
findings=$(clang-tidy --quiet -p "$build" core/*.cpp 2>/dev/null | grep -E '(warning|error):' || true)
if [ -n "$findings" ]; then
    echo "$findings"
    exit 1
fi
