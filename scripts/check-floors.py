#!/usr/bin/env python3
"""Checks that each top folder includes only from the folders below it.

The floors are the order of the add_subdirectory lines in the top
CMakeLists.txt, from the bottom up. A product source (tests/ and bench/ sit
above everything) may include a header of its own folder or of a lower one;
an include from a higher folder is reported with the file and line. With
--draw it prints the floors and, for each folder, the folders it includes.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.M)


def floors():
    text = open(os.path.join(HERE, 'CMakeLists.txt')).read()
    return re.findall(r'^add_subdirectory\((\w+)\)', text, re.M)


def main():
    order = floors()
    rank = {folder: index for index, folder in enumerate(order)}
    uses = {folder: {} for folder in order}
    faults = []
    for folder in order:
        for parent, _, names in os.walk(os.path.join(HERE, folder)):
            for name in names:
                if not name.endswith(('.h', '.cpp', '.rc')):
                    continue
                path = os.path.join(parent, name)
                text = open(path, errors='replace').read()
                for match in INCLUDE.finditer(text):
                    target = match.group(1)
                    if target not in rank or target == folder:
                        continue
                    uses[folder][target] = uses[folder].get(target, 0) + 1
                    if rank[target] > rank[folder]:
                        line = text.count('\n', 0, match.start()) + 1
                        faults.append('%s:%d: %s includes from %s, a higher floor' %
                                      (os.path.relpath(path, HERE), line, folder, target))
    if '--draw' in sys.argv:
        for folder in reversed(order):
            below = ', '.join('%s (%d)' % (t, n) for t, n in
                              sorted(uses[folder].items(), key=lambda item: -rank[item[0]]))
            print('%-12s %s' % (folder, below or '-'))
    for fault in faults:
        print('[floors] ' + fault, file=sys.stderr)
    if faults:
        return 1
    print('[floors] every folder includes only from the floors below it')
    return 0


if __name__ == '__main__':
    sys.exit(main())
