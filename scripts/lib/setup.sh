# Shared by scripts/run and scripts/test: install what is missing, configure, build.
# shellcheck shell=bash

KROVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

KROVEL_PACKAGES=(
  cmake g++ ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsdl2-mixer-dev libasound2-dev libxrandr-dev libx11-dev
  fonts-noto-color-emoji fonts-dejavu-core
)
KROVEL_TEST_PACKAGES=(
  xvfb xauth x11-xserver-utils imagemagick xdotool
  libbenchmark-dev
  xserver-xorg-core xserver-xorg-video-dummy
  clang libclang-rt-14-dev
)

krovel_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Copies the build's output into the log and shows its progress, the
# percentage of the build, on one updating line when it goes to a terminal.
krovel_show_progress() {
  local log="$1" line percent shown=""
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent="${BASH_REMATCH[1]}"
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      percent=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
    else
      continue
    fi
    [ "$percent" = "$shown" ] && continue
    shown="$percent"
    [ -t 1 ] && printf '\r  %3s%% built' "$percent"
  done
  [ -t 1 ] && printf '\r%14s\r' ""
  return 0
}

# krovel_build DIR BUILD_TYPE [extra cmake args...] [--target T]
# Shows the progress; the build's output goes to DIR/build.log, and its end
# is shown when the build fails.
krovel_build() {
  local -
  set -o pipefail
  local dir="$1" type="$2"
  shift 2
  local cmake_args=() build_args=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--target" ]; then build_args+=(--target "$2"); shift 2; else cmake_args+=("$1"); shift; fi
  done
  mkdir -p "$dir"
  # ccache keys on paths relative to the checkout, so a second build in a
  # fresh clone (as CI makes) reuses the first one's objects.
  export CCACHE_BASEDIR="$KROVEL_ROOT" CCACHE_NOHASHDIR=1
  # The resource compiler stamps each picture with its file's time; a fixed
  # stamp keeps its output, and so its object, the same from build to build.
  export SOURCE_DATE_EPOCH=1
  local log="$dir/build.log" status=0
  : >"$log"
  echo "Building ${build_args[1]:-everything} ($type) in $dir; the full log is $log"
  { cmake -S "$KROVEL_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${cmake_args[@]}" &&
    cmake --build "$dir" -j"$(nproc)" "${build_args[@]}"; } 2>&1 | krovel_show_progress "$log" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "Build failed; the whole output is in $log" >&2
    return 1
  fi
}
