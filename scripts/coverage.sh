#!/usr/bin/env bash
# Builds the library and its tests with gcov instrumentation (`coverage` preset), runs the Linux
# tests and writes the line and branch coverage of types/ per folder. Branches on the throwing
# paths the compiler adds for exceptions, and branches gcov marks unreachable, are left out.
# Output: build/coverage/report/summary.txt (per folder), summary.json (per file, gcovr's form)
# and index.html (per line). Exits non-zero when the build or a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset coverage
cmake --build --preset coverage
find build/coverage -name '*.gcda' -delete
ctest --preset coverage

report=build/coverage/report
mkdir -p "${report}"
gcovr --root . --object-directory build/coverage --filter 'types/' \
  --exclude-throw-branches --exclude-unreachable-branches \
  --json-summary-pretty --json-summary "${report}/summary.json" \
  --html-details "${report}/index.html" >/dev/null
python3 scripts/coverage_summary.py "${report}/summary.json" | tee "${report}/summary.txt"
