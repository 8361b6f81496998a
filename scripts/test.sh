#!/usr/bin/env bash
# Builds and runs the whole test suite: the release build and the AddressSanitizer +
# UndefinedBehaviorSanitizer build. Exits non-zero when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

for preset in default asan; do
  echo "=== ${preset}: configure and build"
  cmake --preset "${preset}"
  cmake --build --preset "${preset}"
  echo "=== ${preset}: test"
  ctest --preset "${preset}"
done
