#!/usr/bin/env python3
"""Seed corpora from the shipped files, written to OUT/scene, OUT/project, OUT/scenario,
OUT/controller and OUT/package.

Scenes: every assets/scenes/*.json and tests/scenarios/*.json whole, and each top-level object of
them and each of its children as a scene of its own (a 225 KB level is slow to mutate; its objects are small). Projects:
assets/project.json. Scenarios: tests/scenarios/*.scn. Animator
controllers: assets/animation/*.json. Packages: the packages the other builds made
(build/*/packages/*.qfpk; `make test` makes them). The committed seeds of fuzz/corpus/ (the
inputs that once broke something) are read by the fuzzers beside these.
"""
import hashlib
import json
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parent.parent
out = pathlib.Path(sys.argv[1])


def put(kind, data):
    folder = out / kind
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


scenes = sorted((root / "assets/scenes").glob("*.json")) + sorted((root / "tests/scenarios").glob("*.json"))
for path in scenes:
    data = path.read_bytes()
    if len(data) <= 65536:
        put("scene", data)
    document = json.loads(data)
    for section in ("objects", "templates"):
        for item in document.get(section, []):
            for part in [item] + item.get("children", []):
                put("scene", json.dumps({"objects": [part]}, separators=(",", ":")).encode())
put("project", (root / "assets/project.json").read_bytes())
for path in sorted((root / "tests/scenarios").glob("*.scn")):
    put("scenario", path.read_bytes())
for path in sorted((root / "assets/animation").glob("*.json")):
    put("controller", path.read_bytes())
for path in sorted((root / "build").glob("*/packages/*.qfpk")):
    put("package", path.read_bytes())
