# shellcheck shell=bash
# Sourced by the web scripts: where the web dependencies live and how emscripten is run.

# Built once per machine, outside the clone, so that a fresh checkout does not pay for them.
whirlslap_web_cache() {
  echo "${WHIRLSLAP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/whirlslap-web}"
}

whirlslap_web_env() {
  # emcc's JavaScript optimiser needs acorn, which Debian installs outside node's own path.
  export NODE_PATH=/usr/share/nodejs
  export WHIRLSLAP_WEB_PREFIX
  WHIRLSLAP_WEB_PREFIX="$(whirlslap_web_cache)/prefix"
}
