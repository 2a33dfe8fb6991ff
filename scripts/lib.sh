# Shared by scripts/run, scripts/test and scripts/bench: Debian packages and the build.
set -euo pipefail

SORTILEX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# ensure_packages PKG...: installs the Debian packages that are missing.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq >/dev/null 2>&1 || true
    DEBIAN_FRONTEND=noninteractive "${cmd[@]}" >&2
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq >/dev/null 2>&1 || true
    sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}" >&2
  else
    echo "Sortilex needs these Debian packages. Install them with:" >&2
    echo "  sudo ${cmd[*]}" >&2
    exit 1
  fi
}

BUILD_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libx11-dev libfreetype-dev fonts-dejavu-extra libpng-dev libpoppler-cpp-dev libcurl4-openssl-dev libdbus-1-dev)
WEB_PACKAGES=(emscripten)
WEB_TEST_PACKAGES=(chromium)
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev valgrind xvfb xauth xdotool x11-utils imagemagick
               libcairo2-dev poppler-utils qpdf lintian appstream desktop-file-utils openbox x11-xkb-utils python3 openssl dbus-daemon)
# scripts/fuzz-pdf: Poppler's source from Debian's archive, built with clang.
FUZZ_PDF_PACKAGES=(dpkg-dev clang libclang-rt-14-dev libfreetype-dev libfontconfig-dev)

# build DIR [cmake options...] [-- TARGET...]: configures DIR with the options and builds the
# targets (all when none are named). The options are passed on every run, not only the first,
# so a folder keeps what its script needs even after a configure by hand; configuring an
# up-to-date folder again rebuilds nothing.
build() {
  local dir="$1"
  shift
  local options=() targets=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift && targets=(--target "$@")
  cmake -S "$SORTILEX_ROOT" -B "$dir" "${options[@]}" >&2
  cmake --build "$dir" -j "${SORTILEX_JOBS:-$(nproc)}" "${targets[@]}" >&2
}

# The build type of what ships: scripts/run, the install, the package (built in build/) and the
# benchmark all use it, so that the benchmark times what a person runs.
SHIPPED_BUILD_TYPE=Release

# The folders of the scripts, each configured one way only, so that they may run in any order:
# build-run/ holds the program alone with the files installed beside it (scripts/run,
# scripts/screenshots), and the benchmark of that same build (scripts/bench names its target as
# an extra argument of build_program): no tests, no test fixtures; build/ the normal build with
# its tests, warnings as errors (the stages of scripts/test that use the whole build).
build_program() {
  build "$SORTILEX_ROOT/build-run" -DCMAKE_BUILD_TYPE="$SHIPPED_BUILD_TYPE" -DSORTILEX_TESTS=OFF -- sortilex sortilex-packaging "$@"
}
build_tested() {
  build "$SORTILEX_ROOT/build" -DCMAKE_BUILD_TYPE="$SHIPPED_BUILD_TYPE" -DSORTILEX_WERROR=ON -DSORTILEX_TESTS=ON
}

# build_web: the web page into build-web/page with Debian's emscripten (no ports: nothing is
# fetched), its options passed on every configure as build's are. Its optimiser finds its JavaScript modules only through NODE_PATH.
build_web() {
  local dir="$SORTILEX_ROOT/build-web"
  export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
  emcmake cmake -S "$SORTILEX_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSORTILEX_WERROR=ON -DSORTILEX_TESTS=OFF >&2
  cmake --build "$dir" -j "${SORTILEX_JOBS:-6}" >&2
}

# evidence_shots FOLDER PARTS "N1 ... Nk": the script lines that picture every page of the
# Evidence view into FOLDER/evidence*.png, from the main window and back to it: the tests, the
# numbers (PARTS pages of them: evidence-numbers.png, evidence-numbers-2.png...), the backtest,
# then from its Table menu the pairs, the shape and the ticket of those numbers checked.
evidence_shots() {
  local images="$1" parts="$2" ticket="$3" part n
  echo "menu Evidence"
  echo "screenshot $images/evidence.png"
  for ((part = 1; part <= parts; part++)); do
    echo "press EvidenceNumbers"
    if [ "$part" -eq 1 ]; then echo "screenshot $images/evidence-numbers.png"
    else echo "screenshot $images/evidence-numbers-$part.png"; fi
  done
  echo "press EvidenceBacktest"
  echo "screenshot $images/evidence-backtest.png"
  echo "menu EvidencePairs"
  echo "screenshot $images/evidence-pairs.png"
  echo "menu EvidenceShape"
  echo "screenshot $images/evidence-shape.png"
  echo "menu EvidenceTicket"
  # A click in the middle of each number's cell of the grid: ten cells of 28 by 20 a row from (14, 102).
  for n in $ticket; do echo "click $((14 + 28 * ((n - 1) % 10) + 14)) $((102 + 20 * ((n - 1) / 10) + 10))"; done
  echo "screenshot $images/evidence-ticket.png"
  echo "press Exit"
}
