#!/bin/sh
# Builds the fuzz targets (clang 14, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each one for a bounded time on its corpus, one target at a time.
#
#   FUZZ_SECONDS  seconds per target (default 600)
#   FUZZ_TARGETS  which targets, of: document entity filepair (default all three)
#   FUZZ_JOBS     build parallelism (default: the number of cores)
#
# The working corpora grow in fuzz/out/corpus/<target>, seeded from fuzz/corpus/<target> and
# the example mod; findings land in fuzz/out/findings/<target>/; every run appends a line
# (date, target, seconds, executions, outcome) to fuzz/out/figures.tsv.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-600}
targets=${FUZZ_TARGETS:-"document entity filepair"}
jobs=${FUZZ_JOBS:-$(nproc)}
build=$root/build/fuzz
out=$root/fuzz/out
separator='
@@old@@
'

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

binary_of() {
  case $1 in
  document) echo DocumentFuzzer ;;
  entity) echo EntityFuzzer ;;
  filepair) echo FilePairFuzzer ;;
  *) echo "fuzz: unknown target $1" >&2 && exit 64 ;;
  esac
}

# Every XML file of the example mod seeds the document target; every file present in two of
# its top folders at the same relative path seeds the file-pair target, first folder as new.
seed_from_examples() {
  [ -d "$root/examples" ] || return 0
  find "$root/examples" -type f -iname '*.xml' | while read -r f; do
    cp "$f" "$out/corpus/document/example-$(echo "$f" | cksum | cut -d' ' -f1)"
  done
  for a in "$root"/examples/*/; do
    for b in "$root"/examples/*/; do
      [ "$a" = "$b" ] && continue
      (cd "$a" && find . -type f -iname '*.xml') | while read -r rel; do
        [ -f "$b/$rel" ] || continue
        target="$out/corpus/filepair/example-$(echo "$a$rel" | cksum | cut -d' ' -f1)"
        { cat "$a/$rel"; printf '%s' "$separator"; cat "$b/$rel"; } >"$target"
      done
    done
  done
}

mkdir -p "$out/corpus/document" "$out/corpus/entity" "$out/corpus/filepair" "$out/logs"
for t in document entity filepair; do
  cp "$root/fuzz/corpus/$t/"* "$out/corpus/$t/" 2>/dev/null || true
done
seed_from_examples

failed=""
for t in $targets; do
  bin=$(binary_of "$t")
  mkdir -p "$out/findings/$t"
  log="$out/logs/$t.log"
  echo "fuzz: $t for $seconds s"
  status=0
  started=$(date +%s)
  "$build/$bin" "$out/corpus/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -max_len=16384 -dict="$root/fuzz/tagcarry.dict" -print_final_stats=1 \
    -artifact_prefix="$out/findings/$t/" >"$log" 2>&1 || status=$?
  took=$(($(date +%s) - started))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  outcome=clean
  if [ "$status" -ne 0 ]; then
    outcome=finding
    failed="$failed $t"
    grep -aE 'FUZZ FINDING|ERROR: |SUMMARY|Test unit written' "$log" | head -n 20 >&2
  fi
  printf '%s\t%s\t%s\t%s\t%s\n' "$(date -u +%Y-%m-%dT%H:%M:%SZ)" "$t" "$took" \
    "${runs:-0}" "$outcome" >>"$out/figures.tsv"
  echo "fuzz: $t: ${runs:-0} executions in $took s, $outcome"
done

if [ -n "$failed" ]; then
  echo "fuzz: findings in:$failed (see fuzz/out/findings/)" >&2
  exit 1
fi
