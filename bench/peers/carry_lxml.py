#!/usr/bin/python3
"""The same carry-over written the way a user would with Python and lxml.

    carry_lxml.py NEW_DIR OLD_DIR RESULT_DIR

Walks NEW_DIR; every ".xml" file with a counterpart at the same place under OLD_DIR gets
the old Russian texts put into its records (by the key in "Tag", the first old record with
a key deciding) and is written under RESULT_DIR; every other file is copied, and existing
copies are left alone. Used as the yardstick of the end-to-end benchmark.
"""
import os
import shutil
import sys

from lxml import etree


def collect(children, table):
    """Old records: each "Tag" pairs with the first "Russian" after it among its siblings."""
    i, n = 0, len(children)
    while i < n:
        e = children[i]
        if e.tag == "Tag":
            text, j = "", i + 1
            while j < n:
                j += 1
                if children[j - 1].tag == "Russian":
                    text = children[j - 1].text or ""
                    break
            table.setdefault(e.text or "", text)
            i = j
        else:
            if len(e):
                collect(list(e), table)
            i += 1


def merge(children, table):
    """Puts old texts into the Russian elements after each list's first Tag; counts lists."""
    key, changed, list_changed = None, 0, False
    for e in children:
        if e.tag == "Russian" and key is not None:
            old = table.get(key)
            if old and (e.text or "") != old:
                e.text = old
                if not list_changed:
                    changed, list_changed = changed + 1, True
        elif e.tag == "Tag" and key is None:
            key = e.text or ""
        elif len(e):
            changed += merge(list(e), table)
    return changed


def process_pair(new_path, old_path, result_path):
    print("Processing", new_path)
    new_doc = etree.parse(new_path)
    old_doc = etree.parse(old_path)
    table = {}
    collect(list(old_doc.getroot()), table)
    print("Old version:", os.path.basename(new_path), "keys", len(table))
    print("Changed", merge(list(new_doc.getroot()), table))
    encoding = new_doc.docinfo.encoding or "utf-8"
    new_doc.write(result_path, encoding=encoding, xml_declaration=True)
    print("Result:", result_path)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: carry_lxml.py NEW_DIR OLD_DIR RESULT_DIR")
    new_root, old_root, result_root = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(result_root, exist_ok=True)
    for folder, subfolders, files in os.walk(new_root):
        rel = os.path.relpath(folder, new_root)
        for sub in subfolders:
            os.makedirs(os.path.join(result_root, rel, sub), exist_ok=True)
        for name in files:
            source = os.path.join(folder, name)
            target = os.path.normpath(os.path.join(result_root, rel, name))
            old = os.path.normpath(os.path.join(old_root, rel, name))
            if name.endswith(".xml") and os.path.isfile(old):
                process_pair(source, old, target)
            elif not os.path.exists(target):
                shutil.copyfile(source, target)
    print("Finish!")


if __name__ == "__main__":
    main()
