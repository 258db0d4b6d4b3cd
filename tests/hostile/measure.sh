#!/usr/bin/env bash
# Runs the book tool on the hostile inputs of make_inputs.py and prints, for
# each run, its exit status, peak memory and time (from /usr/bin/time -v).
# usage: measure.sh KITCHENRY_BOOK INPUTS_DIR
set -uo pipefail
tool="$1"
root="$2"
measure() {
  local what="$1"; shift
  local log
  log=$(mktemp)
  timeout 120 /usr/bin/time -v "$@" >/dev/null 2>"$log"
  local status=$?
  local kb seconds
  kb=$(awk '/Maximum resident set size/ { print $NF }' "$log")
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$log")
  printf '%-44s exit %3s  peak %8.1f MB  time %s\n' "$what" "$status" "$(echo "${kb:-0} / 1024" | bc -l)" "${seconds:-timeout}"
  grep -v -E '^\s|Command being timed' "$log" | head -n 2 | sed 's/^/    /'
  rm -f "$log"
}
measure "titles: 10 MB of empty records" "$tool" titles "$root/empty_records/_L_/Empty_1"
measure "dups: 10 MB of empty records" "$tool" dups "$root/empty_records/_L_/Empty_1"
measure "csv: 10 MB of empty records" "$tool" csv "$root/empty_records/_L_"
measure "titles: one record of 5 M empty elements" "$tool" titles "$root/empty_elements/_L_/Elements_1"
measure "titles: 17 bytes claiming 4 GB" "$tool" titles "$root/huge_claims/_L_/Claims_1"
measure "titles: content longer than the file" "$tool" titles "$root/short_content/_L_/Short_1"
measure "titles: cut inside a record" "$tool" titles "$root/cut_record/_L_/Cut_1"
measure "csv: folders, FIFO, device, backslash name" "$tool" csv "$root/odd_files/_L_"
measure "titles: a FIFO" "$tool" titles "$root/odd_files/_L_/Fifo_1"
rm -f "$root/pages/linefeeds_1"
measure "convert: 100 MB page of line feeds" "$tool" convert "$root/pages/linefeeds.html" "$root/pages/linefeeds_1"
