#!/usr/bin/env bash
# Builds and runs the whole test suite: the release build, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, the ThreadSanitizer build of the tests of everything with locks
# or threads (the `tsan` presets name the test programs and the tests), the Windows x64 DLL
# (cross-built, tests under Wine) and the fuzz regression (scripts/fuzz-regression.sh: each
# target's corpus replayed, then fuzzed for a fixed time). Presets may be named as arguments to
# run only those (`fuzz` is the fuzz regression). Exits non-zero when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
((${#presets[@]})) || presets=(default asan tsan windows fuzz)

bash scripts/setup.sh
for preset in "${presets[@]}"; do
  [[ "$preset" == windows ]] && bash scripts/setup-windows.sh
done

for preset in "${presets[@]}"; do
  if [[ "$preset" == fuzz ]]; then
    echo "=== fuzz regression"
    bash scripts/fuzz-regression.sh
    continue
  fi
  echo "=== ${preset}: configure and build"
  cmake --preset "${preset}"
  cmake --build --preset "${preset}"
  echo "=== ${preset}: test"
  ctest --preset "${preset}"
done
