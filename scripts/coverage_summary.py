"""Per-folder line and branch coverage from gcovr's JSON summary (scripts/coverage.sh)."""
import json
import os
import sys


def main(path):
    with open(path, encoding="utf-8") as f:
        summary = json.load(f)
    folders = {}
    for entry in summary["files"]:
        folder = os.path.dirname(entry["filename"])
        totals = folders.setdefault(folder, [0, 0, 0, 0])
        totals[0] += entry["line_covered"]
        totals[1] += entry["line_total"]
        totals[2] += entry["branch_covered"]
        totals[3] += entry["branch_total"]
    rows = sorted(folders.items())
    rows.append(("types (all)", [sum(t[i] for _, t in rows) for i in range(4)]))
    print(f"{'folder':<32} {'lines':>16} {'branches':>16}")
    for folder, (lc, lt, bc, bt) in rows:
        print(f"{folder:<32} {percent(lc, lt):>16} {percent(bc, bt):>16}")


def percent(covered, total):
    share = 100.0 * covered / total if total else 100.0
    return f"{share:5.1f}% {covered}/{total}"


if __name__ == "__main__":
    main(sys.argv[1])
