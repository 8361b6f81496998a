#!/usr/bin/env bash
# The fuzz regression: builds the libFuzzer targets (`fuzz` preset, clang with ASan+UBSan),
# replays each target's committed corpus (fuzz/corpus/<target>/), then fuzzes each target for a
# fixed time starting from it (FUZZ_SECONDS, 20 by default). A crash, a sanitizer report, a leak,
# an input that runs too long or takes too much memory fails the run; the reproducing input is
# printed (hex dump and base64) and kept under build/fuzz/findings/<target>/.
#
#   scripts/fuzz-regression.sh [TARGET...]          # all targets, or the ones named
#   scripts/fuzz-regression.sh --update-corpus ...  # also merges what fuzzing found into the
#                                                   # committed corpus, minimised (-merge=1)
set -euo pipefail
cd "$(dirname "$0")/.."

update=false
if [[ "${1:-}" == --update-corpus ]]; then
  update=true
  shift
fi
seconds=${FUZZ_SECONDS:-20}

cmake --preset fuzz
cmake --build --preset fuzz

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "${source}" .cpp)"); done
fi

show_finding() {
  local file=$1
  echo "--- reproducing input: ${file} ($(wc -c <"${file}") bytes)"
  od -A x -t x1z -v "${file}" | head -n 64
  echo "--- base64:"
  base64 -w 0 "${file}"
  echo
}

failed=()
for target in "${targets[@]}"; do
  binary=build/fuzz/fuzz/${target}
  corpus=fuzz/corpus/${target}
  findings=build/fuzz/findings/${target}
  rm -rf "${findings}"
  mkdir -p "${corpus}" "${findings}/new"
  options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="${findings}/")
  [[ -f fuzz/${target}.dict ]] && options+=(-dict="fuzz/${target}.dict")

  echo "=== ${target}: replay of $(find "${corpus}" -type f | wc -l) inputs, then ${seconds} s of fuzzing"
  status=0
  "${binary}" "${options[@]}" -runs=0 "${corpus}" >"${findings}/replay.log" 2>&1 || status=$?
  if ((status == 0)); then
    # New inputs go to a scratch folder; the committed corpus is only read.
    "${binary}" "${options[@]}" -max_total_time="${seconds}" -print_final_stats=1 \
      "${findings}/new" "${corpus}" >"${findings}/fuzz.log" 2>&1 || status=$?
    grep -E '^stat::number_of_executed_units' "${findings}/fuzz.log" || true
  fi
  if ((status != 0)); then
    failed+=("${target}")
    echo "!!! ${target} failed (status ${status}):"
    tail -n 40 "${findings}"/*.log
    for finding in "${findings}"/crash-* "${findings}"/leak-* "${findings}"/timeout-* \
                   "${findings}"/oom-* "${findings}"/slow-unit-*; do
      [[ -f "${finding}" ]] && show_finding "${finding}"
    done
    continue
  fi
  if ${update}; then
    "${binary}" -merge=1 "${options[@]}" "${corpus}" "${findings}/new" >"${findings}/merge.log" 2>&1
  fi
done

if ((${#failed[@]})); then
  echo "fuzz regression failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz regression passed: ${targets[*]}"
