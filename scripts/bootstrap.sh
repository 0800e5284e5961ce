#!/usr/bin/env bash
# Installs the Debian packages that building, testing and previewing sdkui need.
# Idempotent: installs only what is missing and says what it installs.
set -euo pipefail

packages=(
    cmake ninja-build pkg-config g++ clang-format clang-tidy libre2-dev
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools
    # The software renderer's repainted region, which a pixel frame copies (app/pixel_target.cpp).
    qt6-declarative-private-dev
    qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-layouts
    qml6-module-qtquick-shapes qml6-module-qtqml-workerscript
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-inter python3
    # Splits the module's face by script at build time (tools/facegen/split_face.py).
    python3-fonttools
    # Fallback faces for every script a game's texts may use (the tests draw each one).
    fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
    # The sample game, run by the tests under a virtual X server with Mesa's software OpenGL.
    libsdl2-dev xvfb libgl1-mesa-dri
    # A game's Vulkan image, drawn with Mesa's Vulkan on the CPU (lavapipe) under the same server,
    # and the GLSL compiler of the sample game's Vulkan shaders.
    libvulkan-dev mesa-vulkan-drivers glslang-tools
    # Khronos's validation layer, under which the Vulkan tests run and must stay silent.
    vulkan-validationlayers
    # The Lua binding's engines: LuaJIT alone, and the LÖVE sample game, played by the tests with
    # real X input.
    luajit love xdotool
    # The C# binding's compiler and runtime.
    mono-mcs mono-runtime
    # A screen reader's side of the desktop: a session bus, the AT-SPI registry and a client.
    dbus at-spi2-core python3-pyatspi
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
# One line a step; apt's own lines only when a step fails.
log=$(mktemp)
step() {
    echo "bootstrap: $1"
    shift
    if ! "$@" >"$log" 2>&1; then
        cat "$log"
        rm -f "$log"
        echo "bootstrap: that step failed" >&2
        exit 1
    fi
}
step "updating the package lists" "${sudo[@]}" apt-get update -qq
step "installing ${missing[*]}" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
rm -f "$log"
