#!/usr/bin/env python3
"""Helpers for scripts/tidy.sh.

  units DB ROOT          translation units of the compilation database inside the tree
  gated-units DB ROOT    the same, only those of the folders held to zero findings
  report ROOT            reads clang-tidy output, prints each finding once, fails on any
  prerename ROOT         renames clang-tidy cannot make (see PRE_RENAMES)
  apply ROOT FIXDIR      merges the exported fixes of every unit and applies them
  qualify ROOT           reads a build log; where a renamed field now hides its own
                         type (`Color Color;`), spells the type with its namespace, and
                         where a use in a template or generic lambda kept the old name
                         of a member, takes the compiler's "did you mean"
"""
import collections
import glob
import os
import re
import sys

import yaml

# Folders of the tree that tidy reads and may change. The asset generator (tools/) is
# left out: it draws with float geometry from integer counters throughout and names its
# palette in its own way; it runs at build time only and is format-checked.
FOLDERS = ("src", "app", "samples", "tests", "bench", "fuzz")
# Folders held to zero findings, whose names tidy --fix changes (their uses change
# everywhere). Tests, benchmarks and fuzzers keep their own local names: reported only.
GATED = ("src", "app", "samples")

# The game's managers cache their lookup in a class-wide `_instance`; clang-tidy's
# camelBack would make `instance_` into `instance`.
PRE_RENAMES = [(re.compile(rb"\binstance_\b"), b"_instance")]

FINDING = re.compile(r"^([^:\s]+):(\d+):(\d+): (warning|error): (.*) \[([\w.,-]+)\]$")


def inside(root, path):
    # Compilers name some files relative to the build folder.
    if not os.path.isabs(path):
        path = os.path.join(root, "build", "ci", path)
    rel = os.path.relpath(os.path.realpath(path), root)
    return rel if rel.split(os.sep)[0] in FOLDERS else None


def source_files(root):
    for folder in FOLDERS:
        for ext in ("h", "cpp"):
            yield from glob.glob(os.path.join(root, folder, "**", "*." + ext), recursive=True)


def units(db, root, only_gated=False):
    import json

    seen = set()
    for entry in json.load(open(db)):
        path = os.path.join(entry["directory"], entry["file"])
        rel = inside(root, path)
        if not rel or path in seen:
            continue
        if only_gated and rel.split(os.sep)[0] not in GATED:
            continue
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
    gated = sorted(f for f in findings if f[0].split(os.sep)[0] in GATED)
    by_check = collections.Counter(f[4] for f in gated)
    for f in gated:
        print(f"{f[0]}:{f[1]}:{f[2]}: {f[3]} [{f[4]}]")
    summary = ", ".join(f"{k} {v}" for k, v in sorted(by_folder.items())) or "none"
    print(f"tidy: {len(gated)} findings in {', '.join(GATED)} (all folders: {summary})")
    for check, n in by_check.most_common():
        print(f"  {n:5d} {check}")
    return 1 if gated else 0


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
    # A fix is all the replacements of one diagnostic (a brace pair, a name and its
    # uses in one unit); it is applied whole or left for the next pass.
    fixes = set()
    field_names = collections.defaultdict(set)
    for name in glob.glob(os.path.join(fixdir, "*.yaml")):
        # BaseLoader keeps every scalar a string: a replacement may read "On" or "No".
        doc = yaml.load(open(name), Loader=yaml.BaseLoader) or {}
        for diag in doc.get("Diagnostics") or []:
            msg = diag.get("DiagnosticMessage", {})
            reps = msg.get("Replacements") or []
            where = inside(root, msg.get("FilePath") or "/")
            if not where or where.split(os.sep)[0] not in GATED:
                continue
            m = RENAMED_FIELD.match(msg.get("Message", ""))
            if m and reps:
                field_names[m.group(1)].add(reps[0]["ReplacementText"])
            fix = []
            for r in reps:
                rel = inside(root, r["FilePath"])
                if not rel:
                    fix = []
                    break
                fix.append((rel, int(r["Offset"]), int(r["Length"]), r["ReplacementText"]))
            if fix:
                fixes.add(tuple(sorted(set(fix))))

    accepted = set()
    taken = collections.defaultdict(list)  # file -> [(start, end)] of accepted replacements

    def clashes(rep):
        rel, offset, length, _ = rep
        if rep in accepted:
            return False
        end = offset + max(length, 1)
        return any(offset < e and s < end for s, e in taken[rel])

    left = 0
    for fix in sorted(fixes):
        if any(clashes(rep) for rep in fix):
            left += 1
            continue
        for rep in fix:
            if rep not in accepted:
                accepted.add(rep)
                taken[rep[0]].append((rep[1], rep[1] + max(rep[2], 1)))
    if left:
        print(f"tidy-fixes: {left} fixes overlap others, left for the next pass", file=sys.stderr)

    by_file = collections.defaultdict(list)
    for rep in accepted:
        by_file[rep[0]].append(rep[1:])
    changed = set()
    for rel, reps in by_file.items():
        path = os.path.join(root, rel)
        old = open(path, "rb").read()
        data = old
        for offset, length, text in sorted(reps, reverse=True):
            data = data[:offset] + text.encode() + data[offset + length:]
        if data != old:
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


CHANGES_MEANING = re.compile(
    r"^([^:\s]+):(\d+):(\d+): error: declaration of \S(.+) \S+\S changes meaning of \S(\w+)\S")
SHADOWS_PARAMETER = re.compile(
    r"^([^:\s]+):\d+:\d+: error: declaration of \S.+ [\w:<>, ]*::(\w+)\S shadows template parameter")


NO_MEMBER = re.compile(
    r"^([^:\s]+):(\d+):(\d+): error: .* has no member named \S(\w+)\S; did you mean \S(\w+)\S\?")


def qualify(root):
    edits = set()
    uses = set()
    parameters = set()
    for line in sys.stdin:
        t = SHADOWS_PARAMETER.match(line.rstrip("\n"))
        if t and inside(root, t.group(1)):
            parameters.add((inside(root, t.group(1)), t.group(2)))
        n = NO_MEMBER.match(line.rstrip("\n"))
        if n and n.group(5).lower() == n.group(4).lower().rstrip("_"):
            rel = inside(root, n.group(1))
            if rel:
                uses.add((rel, int(n.group(2)), int(n.group(3)), n.group(4), n.group(5)))
        m = CHANGES_MEANING.match(line.rstrip("\n"))
        if not m:
            continue
        name = m.group(5)
        # An unnamed namespace's names are found through the enclosing one.
        spelled_type = m.group(4).replace("{anonymous}::", "")
        full = re.search(r"((?:\w+(?:<[^<>]*>)?::)+" + name + r")\b", spelled_type)
        rel = inside(root, m.group(1))
        if full and rel:
            spelled = full.group(1)
            if "<" in spelled:
                # Inside a class template: name the type through the injected class name.
                spelled = "::".join(re.sub(r"<[^<>]*>", "", spelled).split("::")[-2:])
            edits.add((rel, int(m.group(2)), int(m.group(3)), name, spelled))
    for rel, line_no, col, name, full in sorted(edits):
        path = os.path.join(root, rel)
        lines = open(path).read().split("\n")
        line = lines[line_no - 1]
        head = line[: col - 1]
        found = list(re.finditer(r"(?<![\w:])" + name + r"\b", head))
        if found:
            u = found[-1]
            lines[line_no - 1] = head[: u.start()] + full + head[u.end():] + line[col - 1:]
            open(path, "w").write("\n".join(lines))
            print(rel)
    # A field renamed to its template's parameter (`Key Key;`): the parameter becomes
    # KeyType wherever it is not a member's name.
    for rel, name in sorted(parameters):
        path = os.path.join(root, rel)
        text = open(path).read()
        new = re.sub(r"(?<![.>\w])" + name + r"\b(?!\s*[;=])", name + "Type", text)
        new = re.sub(r"(?<![.>\w])" + name + r"Type\s+" + name + "Type;", name + "Type " + name + ";", new)
        if new != text:
            open(path, "w").write(new)
            print(rel)
    for rel, line_no, col, old, new in sorted(uses, reverse=True):
        path = os.path.join(root, rel)
        lines = open(path).read().split("\n")
        line = lines[line_no - 1]
        if line[col - 1 : col - 1 + len(old)] == old:
            lines[line_no - 1] = line[: col - 1] + new + line[col - 1 + len(old):]
            open(path, "w").write("\n".join(lines))
            print(rel)


def main():
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "units":
        units(*args)
    elif cmd == "gated-units":
        units(*args, only_gated=True)
    elif cmd == "report":
        sys.exit(report(*args))
    elif cmd == "prerename":
        prerename(*args)
    elif cmd == "apply":
        apply(*args)
    elif cmd == "qualify":
        qualify(*args)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
