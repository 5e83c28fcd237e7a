#!/usr/bin/env python3
"""clang-tidy over every source of the program (src/) with the checks of .clang-tidy; fails on any
warning. A source is looked at again only when it, a header of the project it includes, its compile
command, the checks or clang-tidy changed: what was clean is remembered in BUILD/tidy-clean/.

    check-tidy.py BUILD    (a built build without batches or precompiled headers, with
                            compile_commands.json: scripts/make-package.sh's build/package)
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(sys.argv[1])
    with open(os.path.join(build, 'compile_commands.json')) as db:
        entries = [e for e in json.load(db)
                   if e['file'].startswith(os.path.join(root, 'src') + os.sep) and not e['file'].startswith(build)]
    if not entries:
        sys.exit('check-tidy: no sources of src/ in %s/compile_commands.json' % build)
    with open(os.path.join(root, '.clang-tidy'), 'rb') as config:
        checks = config.read()
    version = subprocess.run(['clang-tidy', '--version'], capture_output=True, check=True).stdout

    # Each source's project headers, as the build last found them.
    def output(entry):
        words = shlex.split(entry['command'])
        return words[words.index('-o') + 1]
    objects = [output(e) for e in entries]
    deps = subprocess.run(['ninja', '-C', build, '-t', 'deps'] + objects, capture_output=True, text=True,
                          check=True).stdout
    headers, current = {}, None
    for line in deps.splitlines():
        if line and not line.startswith(' '):
            current = line.split(':', 1)[0]
            headers[current] = []
        elif current and line.strip():
            path = os.path.normpath(os.path.join(build, line.strip()))
            if path.startswith(root + os.sep) and not path.startswith(build + os.sep):
                headers[current].append(path)

    def key(entry, obj):
        digest = hashlib.sha256(checks + version + entry['command'].encode())
        for path in sorted(set([entry['file']] + headers.get(obj, []))):
            digest.update(path.encode())
            with open(path, 'rb') as source:
                digest.update(source.read())
        return digest.hexdigest()

    clean = os.path.join(build, 'tidy-clean')
    os.makedirs(clean, exist_ok=True)
    todo = []
    for entry, obj in zip(entries, objects):
        mark = os.path.join(clean, key(entry, obj))
        if not os.path.exists(mark):
            todo.append((entry['file'], mark))

    def tidy(item):
        source, mark = item
        run = subprocess.run(['clang-tidy', '-p', build, '--quiet', source], capture_output=True, text=True)
        found = [line for line in run.stdout.splitlines() if ': warning: ' in line or ': error: ' in line]
        if not found and run.returncode == 0:
            open(mark, 'w').close()
            return ''
        return run.stdout + run.stderr

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for report in pool.map(tidy, todo):
            if report:
                failures += 1
                sys.stdout.write(report)
    checked = len(todo)
    print('check-tidy: %d of %d sources looked at, %d with warnings' % (checked, len(entries), failures))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
