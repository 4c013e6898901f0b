#!/usr/bin/env bash
# Turns the package sources configured in ETC (normally /etc/apt) into source entries for the same
# archives, in OUT/sources.list (from the one-line form) and OUT/parts/ (from the deb822 form), so
# that apt can fetch source packages from wherever this machine's mirror is.
#   scripts/source-entries.sh ETC OUT
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: source-entries.sh ETC OUT" >&2; exit 2; }
etc="$1" out="$2"
mkdir -p "$out/parts"

# One-line form: "deb [options] URI suite components" becomes "deb-src ..." with the rest kept;
# comments, blank lines and existing deb-src lines are left out.
for list in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
  [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$list"
done >"$out/sources.list"

# deb822 form: each stanza's Types field (its name in any case) becomes deb-src; the stanza keeps
# its URIs, suites, components, keys and Enabled field.
for sources in "$etc"/sources.list.d/*.sources; do
  [ -f "$sources" ] && sed 's/^[Tt][Yy][Pp][Ee][Ss]:.*/Types: deb-src/' "$sources" >"$out/parts/$(basename "$sources")"
done
exit 0
