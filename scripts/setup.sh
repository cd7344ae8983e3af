# Sourced by run.sh, test.sh and package.sh: installs the Debian packages
# that are missing and configures and builds one preset.
set -euo pipefail

ONDALINE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs the packages of one list, debian-packages.txt by default.
ondaline_install_packages() {
  local list="${1:-$ONDALINE_ROOT/debian-packages.txt}"
  local wanted missing=()
  wanted=$(grep -v '^\s*#' "$list" | grep -v '^\s*$')
  for pkg in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return
  fi
  echo "Installation des paquets manquants : ${missing[*]}"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

ondaline_build() {
  local preset="$1"
  cmake --preset "$preset" -S "$ONDALINE_ROOT" >/dev/null
  cmake --build --preset "$preset"
}
