#!/usr/bin/env bash
# Installs what the Windows x64 build needs on a Debian 12 machine: the MinGW-w64 cross compiler
# (with the POSIX thread model) and Wine to run the tests. Runs as root; packages already present
# are left alone.
set -euo pipefail

packages=(g++-mingw-w64-x86-64 wine wine64)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup-windows: missing packages: ${missing[*]}; run this script as root to install them" >&2
    exit 1
  fi
  echo "setup-windows: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # Without --no-install-recommends Wine pulls in about 1.7 GB of desktop packages.
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
