#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and fuzzing TypesDll need.
# Runs as root on a fresh Debian 12 machine; packages already present are left alone.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git
  libboost-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  libicu-dev libspdlog-dev uuid-dev libmuparser-dev
  libfmt-dev
  clang libclang-rt-14-dev
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
