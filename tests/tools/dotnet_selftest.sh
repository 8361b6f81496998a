#!/usr/bin/env bash
# typesdll dotnet selftest: passes with the test component registered, prints the mismatch and
# fails when the component reports another build tag, and fails when nothing is registered.
set -euo pipefail
tool="$1"
component="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TYPESDLL_REGISTRY="$work/registry.db"
unset TYPESDLL_TEST_COMPONENT

if "$tool" dotnet selftest >"$work/out" 2>&1; then
  echo "passed without a registered component" >&2
  exit 1
fi

for class in '{DA33D124-2237-45DE-83F9-F510C4375A9E}' '{6AB9BDEB-8326-4BE7-BBF4-E2D8FF9F2445}' \
             '{4B228B0A-D10C-48DF-9C93-7059D8ECEC4C}'; do
  "$tool" reg add "HKCR\\CLSID\\$class\\InprocServer32" /ve /d "$component" >/dev/null
done

"$tool" dotnet selftest --json >"$work/out"
grep -q '"passed": true' "$work/out"
if grep -q '"passed": false' "$work/out"; then
  cat "$work/out" >&2
  exit 1
fi

if TYPESDLL_TEST_COMPONENT=tag=SE2024 "$tool" dotnet selftest >"$work/out" 2>&1; then
  echo "passed with a mismatched build tag" >&2
  exit 1
fi
grep -q 'Missmatch VRDOTNETDialogsDll: SE2024 vs SE2025!' "$work/out"
grep -q 'RODORUve2Doz:       failed' "$work/out"
