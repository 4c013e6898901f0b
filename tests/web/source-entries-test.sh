#!/usr/bin/env bash
# scripts/source-entries.sh on fixture sources in both forms: every binary entry becomes a source
# entry for the same archive, with its options, suites and keys; nothing else is taken.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$here/../../scripts/source-entries.sh" "$here/apt/etc" "$out"
diff -r "$here/apt/expected" "$out"

# A machine with only one of the forms, or none, gives empty entries of the other, not an error.
mkdir -p "$out/bare/sources.list.d"
"$here/../../scripts/source-entries.sh" "$out/bare" "$out/bare-out"
[ ! -s "$out/bare-out/sources.list" ] && [ -z "$(ls -A "$out/bare-out/parts")" ]
echo "source entries: as expected"
