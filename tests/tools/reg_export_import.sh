#!/usr/bin/env bash
# typesdll reg: a tree set up with `add`, exported, imported into an empty store and exported again
# gives the same file; `query` shows what was added.
set -euo pipefail
tool="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export TYPESDLL_REGISTRY="$work/first.db"
key='HKLM\Software\Morvik\Tessaro.QV2025_SE'
"$tool" reg add "$key\\Environment Params" /v COMMONAPPDATADIR /d '${SYSCOMMONAPPDATADIR}\Morvik\Data' >/dev/null
"$tool" reg add "$key" /v 'Quote "100%" \ Grüße' /t REG_EXPAND_SZ /d '%HOME%\x' >/dev/null
"$tool" reg add "$key" /v Count /t REG_DWORD /d 0x2a >/dev/null
"$tool" reg add "$key" /v Big /t REG_QWORD /d 12345678901 >/dev/null
"$tool" reg add "$key" /v List /t REG_MULTI_SZ /d 'a\0b' >/dev/null
"$tool" reg add "$key" /v Bytes /t REG_BINARY /d 00ff10 >/dev/null
"$tool" reg add "$key" /ve /d default >/dev/null
"$tool" reg add "$key\\Empty" >/dev/null

"$tool" reg query "$key" /v Count | grep -q 'Count    REG_DWORD    0x2a'
"$tool" reg query "$key" /s --json | grep -q '"COMMONAPPDATADIR"'

"$tool" reg export "$key" "$work/first.reg" >/dev/null
TYPESDLL_REGISTRY="$work/second.db" "$tool" reg import "$work/first.reg" >/dev/null
TYPESDLL_REGISTRY="$work/second.db" "$tool" reg export "$key" "$work/second.reg" >/dev/null
cmp "$work/first.reg" "$work/second.reg"

"$tool" reg delete "$key" /v Count >/dev/null
if "$tool" reg query "$key" /v Count >/dev/null 2>&1; then
  echo "the deleted value is still there" >&2
  exit 1
fi
