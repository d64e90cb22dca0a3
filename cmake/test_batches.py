#!/usr/bin/env python3
"""Groups one test program's sources into batches that compile as one unit.

usage: test_batches.py <tests folder> <output folder> <program> <size> <source...>

Each batch is a file that includes up to <size> sources, named relative to the
tests folder so that every clone writes the same text. Two sources that
declare the same name at file scope (in their anonymous namespaces, say two
fixtures called CRecordingObserver) would clash in one unit, so a source goes
into the first batch that holds none of its names. A file is rewritten only
when its text changes. Prints the batch files, one a line.
"""
import os
import re
import sys

DECLARATIONS = [
    # class, struct, union and enum names, also after a template head
    re.compile(r"^(?:template[ \t]*<.*>\s*)?(?:class|struct|union|enum(?:\s+class)?)[ \t]+(\w+)\b(?![ \t]*;)", re.M),
    # aliases, using-declarations and namespace aliases
    re.compile(r"^using\s+(\w+)\s*=", re.M),
    re.compile(r"^namespace\s+(\w+)\s*=", re.M),
    # functions and variables declared at column 0 (namespaces are not indented)
    re.compile(r"^(?!return|else|case|using|namespace|typedef|template|#)"
               r"(?:(?:static|inline|constexpr|const|extern|thread_local|CALLBACK|WINAPI)[ \t]+)*"
               r"[A-Za-z_][\w:<>, \t\*&]*?[ \t\*&]([A-Za-z_]\w*)[ \t]*(?:\(|\[|=|\{|;)", re.M),
    # macros: one source's definition would reach the next
    re.compile(r"^\s*#\s*define\s+(\w+)", re.M),
    # fixtures and suites of GoogleTest
    re.compile(r"^(?:TEST|TEST_F|TEST_P|TYPED_TEST)\(\s*(\w+)\s*,\s*(\w+)", re.M),
]
IGNORED = {"main", "operator", "TEST", "TEST_F", "TEST_P", "INSTANTIATE_TEST_SUITE_P", "if", "for",
           "while", "switch", "sizeof", "static_assert"}


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


# A using-directive reaches every source after it in the unit: such a source
# gets a batch of its own.
USING_DIRECTIVE = re.compile(r"^using\s+namespace\s+(?!std\b)", re.M)


# A using-declaration names what it brings in: two sources may bring in the
# same thing, but not a thing of the name another source declares.
USING_DECLARATION = re.compile(r"^using\s+(?!namespace)([\w:]*::(\w+))\s*;", re.M)


NAMESPACE_OPEN = re.compile(r"^namespace\s*(\w*)\s*\{", re.M)
NAMESPACE_CLOSE = re.compile(r"^\}\s*//\s*namespace", re.M)


def scopes(text):
    """(offset, qualifier) steps: the named namespaces open from each offset
    on. Sources and headers open and close them at column 0, closing with a
    '// namespace' comment; an anonymous one adds no qualifier."""
    marks = sorted([(m.start(), m.group(1)) for m in NAMESPACE_OPEN.finditer(text)] +
                   [(m.start(), None) for m in NAMESPACE_CLOSE.finditer(text)])
    stack, steps = [], [(0, "")]
    for offset, name in marks:
        if name is None:
            if stack:
                stack.pop()
        else:
            stack.append(name)
        steps.append((offset, "::".join(n for n in stack if n)))
    return steps


def own_names(text):
    """Names declared at namespace scope, qualified by their named namespaces:
    test::Bytes in a header does not clash with a source's own Bytes."""
    steps = scopes(text)

    def qualified(offset, name):
        qualifier = ""
        for start, q in steps:
            if start > offset:
                break
            qualifier = q
        return qualifier + "::" + name if qualifier else name

    found = set()
    for pattern in DECLARATIONS:
        for match in pattern.finditer(text):
            groups = [g for g in match.groups() if g]
            if groups and groups[0] in IGNORED:
                continue
            if len(groups) == 2:  # a test: its suite and its full name
                found.add("suite:" + groups[0])
                found.add(qualified(match.start(), groups[0] + "_" + groups[1] + "_Test"))
            else:
                found.update(qualified(match.start(), g) for g in groups)
    return found


def names_of(path, tests, seen=None):
    """Names a source declares, with the file that declares each: its own and
    those of the test headers it includes. A header included by two sources
    is read once in their unit, so only a name from two files clashes."""
    seen = set() if seen is None else seen
    if path in seen:
        return {}
    seen.add(path)
    text = open(path, encoding="utf-8", errors="replace").read()
    names = {name: path for name in own_names(text)}
    for target, name in USING_DECLARATION.findall(text):
        names[name] = target
    if USING_DIRECTIVE.search(text) and seen == {path}:
        names["using-directive"] = path
    for include in INCLUDE.findall(text):
        for base in (os.path.dirname(path), tests):
            candidate = os.path.normpath(os.path.join(base, include))
            if candidate.startswith(tests) and os.path.isfile(candidate):
                for name, origin in names_of(candidate, tests, seen).items():
                    names.setdefault(name, origin)
                break
    return names


def main():
    tests, output, program, size = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    sources = sorted(set(sys.argv[5:]))
    tests = os.path.normpath(tests)
    batches = []  # [{name: declaring file}, [relative paths]]
    for source in sources:
        # Suites may span files of one batch; only other names must be unique.
        names = {n: o for n, o in names_of(source, tests).items() if not n.startswith("suite:")}
        relative = os.path.relpath(source, tests).replace(os.sep, "/")
        for batch in batches:
            clash = any(batch[0].get(n, o) != o for n, o in names.items())
            clash = clash or "using-directive" in batch[0] or ("using-directive" in names and batch[1])
            if len(batch[1]) < size and not clash:
                batch[0].update(names)
                batch[1].append(relative)
                break
        else:
            batches.append([dict(names), [relative]])
    os.makedirs(output, exist_ok=True)
    written = []
    for index, (_, members) in enumerate(batches):
        path = os.path.join(output, "%s_%d.cpp" % (program, index))
        text = "".join('#include "%s"\n' % m for m in members)
        if not os.path.exists(path) or open(path).read() != text:
            with open(path, "w") as f:
                f.write(text)
        written.append(path)
    stale = {os.path.join(output, f) for f in os.listdir(output) if f.startswith(program + "_")}
    for path in stale - set(written):
        if re.fullmatch(re.escape(program) + r"_\d+\.cpp", os.path.basename(path)):
            os.remove(path)
    print("\n".join(written))


if __name__ == "__main__":
    main()
