#!/usr/bin/env python3
"""Helpers for scripts/tidy.sh.

  units DB ROOT          translation units of the compilation database inside the tree
  report ROOT            reads clang-tidy output, prints each finding once, fails on any
  prerename ROOT         renames clang-tidy cannot make (see PRE_RENAMES)
  apply ROOT FIXDIR      merges the exported fixes of every unit and applies them
"""
import collections
import glob
import os
import re
import sys

import yaml

# Folders of the tree that tidy reads and may change.
FOLDERS = ("src", "app", "samples", "tests", "bench", "tools")

# The game's managers cache their lookup in a class-wide `_instance`; clang-tidy's
# camelBack would make `instance_` into `instance`.
PRE_RENAMES = [(re.compile(rb"\binstance_\b"), b"_instance")]

FINDING = re.compile(r"^(/[^:\s]+):(\d+):(\d+): (warning|error): (.*) \[([\w.,-]+)\]$")


def inside(root, path):
    rel = os.path.relpath(os.path.realpath(path), root)
    return rel if rel.split(os.sep)[0] in FOLDERS else None


def source_files(root):
    for folder in FOLDERS:
        for ext in ("h", "cpp"):
            yield from glob.glob(os.path.join(root, folder, "**", "*." + ext), recursive=True)


def units(db, root):
    import json

    seen = set()
    for entry in json.load(open(db)):
        path = os.path.join(entry["directory"], entry["file"])
        if inside(root, path) and path not in seen:
            seen.add(path)
            print(path)


def report(root):
    findings = set()
    for line in sys.stdin:
        m = FINDING.match(line.rstrip("\n"))
        if not m:
            continue
        rel = inside(root, m.group(1))
        if rel:
            findings.add((rel, int(m.group(2)), int(m.group(3)), m.group(5), m.group(6)))
    by_folder = collections.Counter(f[0].split(os.sep)[0] for f in findings)
    by_check = collections.Counter(f[4] for f in findings)
    for f in sorted(findings):
        print(f"{f[0]}:{f[1]}:{f[2]}: {f[3]} [{f[4]}]")
    summary = ", ".join(f"{k} {v}" for k, v in sorted(by_folder.items())) or "none"
    print(f"tidy: {len(findings)} findings ({summary})")
    for check, n in by_check.most_common():
        print(f"  {n:5d} {check}")
    return 1 if findings else 0


def prerename(root):
    for path in source_files(root):
        data = open(path, "rb").read()
        new = data
        for pattern, text in PRE_RENAMES:
            new = pattern.sub(text, new)
        if new != data:
            open(path, "wb").write(new)


RENAMED_FIELD = re.compile(r"invalid case style for public member '(\w+)'")


def apply(root, fixdir):
    replacements = collections.defaultdict(set)
    field_names = collections.defaultdict(set)
    for name in glob.glob(os.path.join(fixdir, "*.yaml")):
        doc = yaml.safe_load(open(name)) or {}
        for diag in doc.get("Diagnostics") or []:
            msg = diag.get("DiagnosticMessage", {})
            reps = msg.get("Replacements") or []
            m = RENAMED_FIELD.match(msg.get("Message", ""))
            if m and reps:
                field_names[m.group(1)].add(reps[0]["ReplacementText"])
            for r in reps:
                rel = inside(root, r["FilePath"])
                if rel:
                    replacements[rel].add((r["Offset"], r["Length"], r["ReplacementText"]))

    changed = set()
    for rel, reps in replacements.items():
        path = os.path.join(root, rel)
        data = open(path, "rb").read()
        kept, end = [], -1
        for offset, length, text in sorted(reps):
            if offset < end:
                print(f"tidy-fixes: {rel}: overlapping fixes at byte {offset}, left for the next pass",
                      file=sys.stderr)
                continue
            kept.append((offset, length, text))
            end = offset + max(length, 1)
        for offset, length, text in reversed(kept):
            data = data[:offset] + text.encode() + data[offset + length:]
        if data != open(path, "rb").read():
            open(path, "wb").write(data)
            changed.add(rel)

    # The renamer leaves designated initialisers (`{.clearColor = ...}`) alone; rename
    # them after the fields it renamed, where the new name is unambiguous.
    fields = {old: next(iter(new)) for old, new in field_names.items() if len(new) == 1}
    if fields:
        designator = re.compile(rb"((?:[{,(]|^)\s*)\.([A-Za-z_]\w*)(\s*=(?!=))", re.M)

        def rename(m):
            new = fields.get(m.group(2).decode())
            return m.group(1) + b"." + new.encode() + m.group(3) if new else m.group(0)

        for path in source_files(root):
            data = open(path, "rb").read()
            new = designator.sub(rename, data)
            if new != data:
                open(path, "wb").write(new)
                changed.add(os.path.relpath(path, root))
    for rel in sorted(changed):
        print(rel)


def main():
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "units":
        units(*args)
    elif cmd == "report":
        sys.exit(report(*args))
    elif cmd == "prerename":
        prerename(*args)
    elif cmd == "apply":
        apply(*args)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
