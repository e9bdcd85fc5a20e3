#!/usr/bin/env bash
# Renders the certificate pictures of docs/: the first page of a one-record
# certificate (the standard's form) and the first table page of a
# certificate of 20 records, as the printing tests make them.
# Needs a built build/ and poppler-utils.
#
#   bash tools/take-certificate-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

TOLM_KEEP_CERTIFICATES=$work QT_QPA_PLATFORM=offscreen \
  build/tests/printing/printing_certificate oneRecordCarriesTheStandardFields:degauss \
  severalRecordsHaveASummaryAndATable >/dev/null

pdftoppm -r 80 -png -singlefile -f 1 -l 1 "$work/one.pdf" docs/certificate-first-page
# The summary comes first; the table starts on the first page that lists
# records row by row.
table_page=$(for page in $(seq 1 "$(pdfinfo "$work/several.pdf" | awk '/^Pages:/ {print $2}')"); do
  if pdftotext -f "$page" -l "$page" "$work/several.pdf" - | grep -q '^Chain value: '; then
    echo "$page"
    break
  fi
done)
pdftoppm -r 80 -png -singlefile -f "$table_page" -l "$table_page" "$work/several.pdf" docs/certificate-table-page
echo "docs/certificate-first-page.png and docs/certificate-table-page.png (page $table_page of several.pdf)"
