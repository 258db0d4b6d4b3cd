#!/usr/bin/env bash
# Writes cookbooks where writing fails and shows what the book tool says and
# what it leaves: a full disk (a 1 MB tmpfs), a read-only disk (a read-only
# bind mount), a folder without write permission (as the user nobody), the
# folder removed while the cookbook is written, and the tool killed while it
# writes (the next cookbook in that folder clears what it left). Needs root
# for the mounts.
#   tests/hostile/cookbook_attacks.sh BUILD_DIR BOOK
# BOOK should take some seconds to write, such as bench/Synthetic_1 of
# scripts/bench.
set -uo pipefail
tool="$1/kitchenry/kitchenry-book"
book="$2"
work="$(mktemp -d)"
trap 'umount -q "$work/full" "$work/readonly" 2>/dev/null; rm -rf "$work"' EXIT
[ "$(id -u)" -eq 0 ] || { echo "cookbook_attacks: run as root (the attacks mount small disks)" >&2; exit 2; }

show() {  # FOLDER: what is left in it
  echo "   left in the folder: $(ls -A "$1" 2>/dev/null | tr '\n' ' ' || true)"
}

mkdir -p "$work/full" "$work/readonly" "$work/source" "$work/locked" "$work/gone" "$work/killed"
mount -t tmpfs -o size=1m tmpfs "$work/full"
mount --bind "$work/source" "$work/readonly" && mount -o remount,ro,bind "$work/readonly"
chmod 555 "$work/locked"
chmod 755 "$work"
cp "$book" "$work/book_1" && chmod 644 "$work/book_1"

for form in pdf epub; do
  echo "== full disk, $form"
  "$tool" cookbook "$book" "$work/full/book.$form" >/dev/null; show "$work/full"
  echo "== read-only disk, $form"
  "$tool" cookbook "$book" "$work/readonly/book.$form" >/dev/null; show "$work/readonly"
  echo "== folder without write permission, $form"
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$tool" cookbook "$work/book_1" "$work/locked/book.$form" \
    >/dev/null; show "$work/locked"
  echo "== folder removed while writing, $form"
  mkdir -p "$work/gone"
  "$tool" cookbook "$book" "$work/gone/book.$form" >/dev/null &
  sleep 1; rm -rf "$work/gone"; wait; show "$work/gone"
done
echo "== killed while writing, then the next cookbook in the folder"
"$tool" cookbook "$book" "$work/killed/book.pdf" >/dev/null &
sleep 2; kill -9 $!; wait 2>/dev/null; show "$work/killed"
"$tool" cookbook "$book" "$work/killed/next.epub" >/dev/null; show "$work/killed"
