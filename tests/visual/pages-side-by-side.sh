#!/usr/bin/env bash
# Puts Ondaline's printed pages beside LibreOffice's, for a person to look at.
#
#   tests/visual/pages-side-by-side.sh OUTDIR [DOCUMENT...]
#
# Each document (by default the test documents with tables, lists, pages,
# footnotes and pictures) is printed to PDF by Ondaline's own print
# routine (--convert-to pdf) and, where LibreOffice is installed, converted to
# PDF by LibreOffice; the pages of both become PNG images at 50 dpi and
# OUTDIR/index.html shows them row by row, Ondaline on the left.
# Needs a release build (build/release/bin/ondaline) and pdftoppm.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
ondaline="${ONDALINE:-$root/build/release/bin/ondaline}"
out="${1:?usage: $0 OUTDIR [DOCUMENT...]}"
shift
if [[ $# -eq 0 ]]; then
  corpus="$root/tests/data/rtf/files"
  set -- "$corpus"/*[Tt]able*.rtf "$corpus"/*[Ll]ist*.rtf "$corpus"/*page*.rtf \
         "$corpus"/*footnote*.rtf "$corpus"/*pict*.rtf "$corpus"/*lorem*.rtf "$corpus"/*writer*.rtf
fi
command -v pdftoppm >/dev/null || { echo "pdftoppm manque (paquet poppler-utils)" >&2; exit 2; }
[[ -x "$ondaline" ]] || { echo "$ondaline manque : construire d'abord (preset release)" >&2; exit 2; }
soffice="$(command -v soffice || true)"

mkdir -p "$out/ondaline" "$out/libreoffice" "$out/png"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT

documents=()
for file in "$@"; do
  [[ -f "$file" ]] && documents+=("$file")
done
"$ondaline" --convert-to pdf --outdir "$out/ondaline" "${documents[@]}" || true
if [[ -n "$soffice" ]]; then
  "$soffice" -env:UserInstallation="file://$profile" --headless --convert-to pdf \
    --outdir "$out/libreoffice" "${documents[@]}" >/dev/null 2>&1 || true
fi

html() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' <<<"$1"; }

pages() { # pages PDF PREFIX: the PNG files of the PDF's pages, one per line
  [[ -f "$1" ]] || return 0
  pdftoppm -r 50 -png "$1" "$2"
  ls "$2"-*.png 2>/dev/null | sort -V
}

{
  echo '<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8">'
  echo '<title>Pages imprimées : Ondaline et LibreOffice</title>'
  echo '<style>body{font-family:sans-serif}td{vertical-align:top}'
  echo 'img{border:1px solid #888;margin:2px;background:#fff}h2{font-size:1em}</style></head><body>'
  echo '<h1>Pages imprimées : Ondaline (à gauche) et LibreOffice (à droite)</h1>'
  for file in "${documents[@]}"; do
    name="$(basename "${file%.*}")"
    echo "<h2>$(html "$name")</h2><table><tr>"
    for side in ondaline libreoffice; do
      echo '<td>'
      found=0
      while read -r png; do
        [[ -n "$png" ]] || continue
        echo "<img src=\"png/$(basename "$png")\" alt=\"$side\">"
        found=1
      done < <(pages "$out/$side/$name.pdf" "$out/png/$name-$side")
      [[ $found -eq 1 ]] || echo "<p>($side : pas de PDF)</p>"
      echo '</td>'
    done
    echo '</tr></table>'
  done
  echo '</body></html>'
} >"$out/index.html"
echo "$out/index.html"
