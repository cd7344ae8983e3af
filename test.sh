#!/usr/bin/env bash
# Installs what is missing, builds Ondaline and runs the whole test suite,
# once in a release build and once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
ondaline_install_packages
cd "$ONDALINE_ROOT"
for preset in release asan; do
  echo "== $preset"
  ondaline_build "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
