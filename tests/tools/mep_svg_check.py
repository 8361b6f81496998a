"""The plan view of each example network parses as SVG and draws one run path per element with
two or more connectors, a legend entry per system, and marks the open and faulty connectors."""
import json
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ET

tool, examples, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
NS = "{http://www.w3.org/2000/svg}"
for example in sorted(examples.glob("*.json")):
    out = work / (example.stem + ".svg")
    report = json.loads(subprocess.run([tool, "mep", str(example), "--json", "--svg", str(out)],
                                       check=True, capture_output=True, text=True).stdout)
    root = ET.parse(out).getroot()
    network = json.loads(example.read_text())
    runs = sum(1 for e in network["elements"] if len(e["connectors"]) >= 2)
    paths = [p for p in root.iter(NS + "path") if p.get("class") == "run"]
    assert len(paths) == runs, (example, len(paths), runs)
    legend = [t.text for t in root.iter(NS + "text")]
    for system in report["systems"]:
        assert system["name"] in legend, (example, system["name"])
    opened = sum(len(s["openConnectors"]) for s in report["systems"])
    assert len([c for c in root.iter(NS + "circle") if c.get("class") == "open"]) == opened, example
    if report["errors"]:
        assert any(g.get("class") == "error" for g in root.iter(NS + "g")), example
print("ok")
