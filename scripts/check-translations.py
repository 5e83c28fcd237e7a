#!/usr/bin/env python3
"""Fails on any text of the window that a translation lacks: lupdate is run over the sources into a
copy of each .ts file, so a text added to the code and not yet in the file counts as well as one the
file holds unfinished, empty, or with a plural form missing. Lists every such text.

Usage: check-translations.py LUPDATE SOURCE_ROOT TS_FILE...
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# The folders whose texts the window shows; the same as the build's lupdate target reads.
SOURCES = ["src/app", "src/services"]


def problems(path):
    found = []
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            state = translation.get("type") if translation is not None else "missing"
            if state in ("unfinished", "missing", "vanished", "obsolete"):
                found.append(f"{name}: {source!r} is {state}")
                continue
            if message.get("numerus") == "yes":
                forms = [form.text for form in translation.iter("numerusform")]
                if not forms or not all(forms):
                    found.append(f"{name}: {source!r} lacks a plural form")
            elif not translation.text:
                found.append(f"{name}: {source!r} is empty")
    return found


def main():
    lupdate, root, ts_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        for ts in ts_files:
            copy = os.path.join(folder, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", "-I", os.path.join(root, "src"),
                            *[os.path.join(root, source) for source in SOURCES], "-ts", copy], check=True)
            found = problems(copy)
            for problem in found:
                print(f"{os.path.basename(ts)}: {problem}")
            failed = failed or bool(found)
    if failed:
        print("Translate these (Qt Linguist), after `cmake --build BUILD --target update_translations`.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
