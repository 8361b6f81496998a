#!/usr/bin/env bash
# Builds and runs the whole test suite: the release build, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, and the Windows x64 DLL (cross-built, tests under Wine).
# Presets may be named as arguments to run only those. Exits non-zero when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
((${#presets[@]})) || presets=(default asan windows)

bash scripts/setup.sh
for preset in "${presets[@]}"; do
  [[ "$preset" == windows ]] && bash scripts/setup-windows.sh
done

for preset in "${presets[@]}"; do
  echo "=== ${preset}: configure and build"
  cmake --preset "${preset}"
  cmake --build --preset "${preset}"
  echo "=== ${preset}: test"
  ctest --preset "${preset}"
done
