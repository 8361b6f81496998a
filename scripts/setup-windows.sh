#!/usr/bin/env bash
# Installs what the Windows x64 build needs on a Debian 12 machine: the MinGW-w64 cross compiler
# (with the POSIX thread model) and Wine to run the tests. Runs as root; packages already present
# are left alone.
set -euo pipefail
# GoogleTest is built from its sources (googletest) with the cross compiler.
bash "$(dirname "$0")/install-packages.sh" g++-mingw-w64-x86-64 wine wine64 googletest
