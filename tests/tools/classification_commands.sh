#!/usr/bin/env bash
# typesdll classification: the example database in a program folder is listed, its codes are found
# with and without the German translation, and `check` says where a broken file stops.
set -euo pipefail
tool="$1"
examples="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export TYPESDLL_REGISTRY="$work/registry.db"
root='Software\TypesDllTests\ClassificationTool\'
"$tool" reg add "HKLM\\${root}Environment Params" /v COMMONAPPDATADIR /d "$work/common" >/dev/null
mkdir -p "$work/common/Support/Classifications"
cp "$examples/building_elements.xml" "$examples/building_elements.de" "$work/common/Support/Classifications/"

"$tool" classification list --registry-root "$root" | grep -q '  Structure: 13 item(s), Building elements 2021'
"$tool" classification list --registry-root "$root" --json | grep -q '"items": 9'
"$tool" classification find 21.1.2 --registry-root "$root" | grep -q 'name: *Non-load-bearing external walls'
"$tool" classification find 21.1.2 --registry-root "$root" --language de --json |
  grep -q '"name": "Nichttragende Außenwände"'
if "$tool" classification find 99 --registry-root "$root" >/dev/null 2>&1; then
  echo "an unknown code was found" >&2
  exit 1
fi

"$tool" classification check "$examples/building_elements.xml" | grep -q 'the whole file loads'
sed 's|<Description>Doors and windows</Description>||' "$examples/building_elements.xml" >"$work/broken.xml"
if "$tool" classification check "$work/broken.xml" >"$work/check.txt"; then
  echo "check passed a broken file" >&2
  exit 1
fi
grep -q 'group 2: the required element Description is missing' "$work/check.txt"
printf '<Classification>\n<Group>\n<Name>x</Name\n' >"$work/malformed.xml"
! "$tool" classification check "$work/malformed.xml" --json >"$work/check.json" 2>/dev/null
grep -q '"line": 4' "$work/check.json"
grep -q '"message": "malformed XML at line 4: expected >"' "$work/check.json"

