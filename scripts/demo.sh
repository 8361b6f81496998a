#!/usr/bin/env bash
# Builds the library and the typesdll tool, then runs the demo host, which drives the library as
# the application does. Extra arguments go to `typesdll demo` (for example --json).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default
cmake --build --preset default --target typesdll
./build/default/tools/typesdll demo "$@"
