#!/usr/bin/env bash
# Installs every Debian package that the game, its content build and its tests need.
# Idempotent: only what is missing is installed. Works as root, uses sudo otherwise.
# With --web also what the browser build and its test need (scripts/web.sh passes it).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libwebp-dev libssl-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 libclang-rt-14-dev
  librsvg2-bin libcairo2-dev sox
  fonts-dejavu-core fonts-noto-color-emoji fonts-quicksand
  xvfb xauth xdotool tzdata xdg-utils
  dpkg-dev appstream desktop-file-utils lintian
)

# The browser build: Debian's emscripten, dpkg-source for the libraries' source packages,
# chromium and node for the browser test, brotli for the size figures.
WEB_PACKAGES=(emscripten dpkg-dev chromium brotli python3)
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
  # A node and npm from elsewhere (nodesource's, say) do as well as Debian's.
  command -v node >/dev/null || PACKAGES+=(nodejs)
  command -v npm >/dev/null || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
