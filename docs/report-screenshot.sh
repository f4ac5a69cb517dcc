#!/bin/sh
# Makes docs/report.png: runs tagcarry on the sample mod in examples/ with --report (and
# --dry-run, so that nothing else is written) and photographs the page in headless Chromium.
# Needs: chromium. Usage: docs/report-screenshot.sh TAGCARRY_BINARY
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
TAGCARRY=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

cd "$ROOT/examples"
"$TAGCARRY" -q --dry-run --report "$WORK/report.html" "Новая версия мода" "Старая версия мода" \
  "$WORK/Результат"
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$WORK/profile" --hide-scrollbars --window-size=1280,620 \
  --screenshot="$ROOT/docs/report.png" "file://$WORK/report.html" 2>/dev/null
echo "docs/report.png written"
