# Sourced by the scripts: makes sure the Debian packages the build needs are installed.
# As root it installs what is missing; otherwise it prints the exact command and stops.

WHIRLSLAP_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libgl1-mesa-dri libegl-dev
  libbullet-dev libglm-dev libtomlplusplus-dev libstb-dev libcli11-dev nlohmann-json3-dev
  libimgui-dev
  python3 python3-matplotlib python3-optuna python3-distributed
  libgtest-dev libgmock-dev libbenchmark-dev
)

whirlslap_require_packages() {
  local missing=()
  local pkg
  for pkg in "${WHIRLSLAP_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" || {
      echo "error: could not install: ${missing[*]}" >&2
      return 1
    }
  else
    echo "These packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

# Parallel jobs: WHIRLSLAP_JOBS when set (a machine shared with other builds), else every core.
whirlslap_jobs() {
  if [[ -n "${WHIRLSLAP_JOBS:-}" ]]; then
    echo "$WHIRLSLAP_JOBS"
  else
    nproc 2>/dev/null || echo 2
  fi
}
