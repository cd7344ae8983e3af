#!/usr/bin/env bash
# Installs what is missing, builds Ondaline in Release and makes its Debian
# package, build/package/ondaline_<version>_<arch>.deb, then checks it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
ondaline_install_packages
ondaline_install_packages "$ONDALINE_ROOT/packaging/packaging-packages.txt"
cd "$ONDALINE_ROOT"

build=build/package
# Debian's compiler and linker flags (hardening included).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

# The package holds the program, its word lists and the files described in
# packaging/: those alone are built, and CPack's install step is kept from
# building the tests and benchmarks.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DONDALINE_PACKAGE=ON \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" --target ondaline ondaline_packaging_files

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
shown=$("$build/bin/ondaline" --version 2>/dev/null)
if [[ $shown != "Ondaline $version" ]]; then
  echo "« ondaline --version » affiche « $shown » mais le projet est en version $version." >&2
  exit 1
fi

rm -f "$build"/ondaline_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/ondaline_*.deb)

appstreamcli validate --no-net "$build/packaging/fr.ondaline.Ondaline.metainfo.xml"
lintian --fail-on error "$deb"
echo "Paquet prêt : $deb"
