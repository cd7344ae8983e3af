#!/usr/bin/env bash
# Installs what is missing, builds Ondaline and starts it; arguments are
# passed on to the program.
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
ondaline_install_packages
ondaline_build release
exec "$ONDALINE_ROOT/build/release/bin/ondaline" "$@"
