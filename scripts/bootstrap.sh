#!/usr/bin/env bash
# Installs the Debian packages that building, testing and previewing sdkui need.
# Idempotent: installs only what is missing and says what it installs.
set -euo pipefail

packages=(
    cmake ninja-build pkg-config g++ clang-format clang-tidy libre2-dev
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools
    qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-layouts
    qml6-module-qtquick-shapes qml6-module-qtqml-workerscript
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-inter python3
)

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "bootstrap: no apt-get here; install these Debian packages (or their equivalents):"
    printf '  %s\n' "${packages[@]}"
    exit 1
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "bootstrap: all ${#packages[@]} packages are installed"
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "bootstrap: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
