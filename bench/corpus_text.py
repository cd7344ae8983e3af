#!/usr/bin/env python3
"""How far the program's text of a corpus agrees with LibreOffice's text of
the same files: runs ondaline --convert-to txt over every file of FILES_DIR
in one process, compares each result with REFERENCE_DIR/NAME.txt word for
word (whitespace folded, list markers set aside, Dice coefficient of the
word multisets, as the corpus tests do), and prints each file's agreement,
the mean and the lowest. Files without a reference are left out.

Usage: corpus_text.py ONDALINE FILES_DIR REFERENCE_DIR [EXCLUDED_NAME...]
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

MARKER = re.compile(
    r"^\s*(?:[•◦▪■□●○·–\uF0B7\uF0A7\uF0D8-]|\(?(?:\d{1,3}|[a-zA-Z]|[ivxlcdmIVXLCDM]{1,6})[.)]"
    r"|\d{1,3}(?=\s*$))(?:\s|$)")


def words(text):
    for removed in ("\ufeff", "\u00ad", "\ufffc"):
        text = text.replace(removed, "")
    text = text.replace("\u2028", "\n").replace("\u2029", "\n")
    result = []
    for line in text.split("\n"):
        line = MARKER.sub("", line.replace("\u00a0", " "), count=1)
        result.extend(line.split())
    return result


def similarity(a, b):
    if not a and not b:
        return 1.0
    common = sum((collections.Counter(a) & collections.Counter(b)).values())
    return 2.0 * common / (len(a) + len(b))


def read(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read()


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    program, files_dir, reference_dir = sys.argv[1:4]
    excluded = set(sys.argv[4:])
    names = sorted(name for name in os.listdir(files_dir)
                   if os.path.splitext(name)[0] not in excluded and os.path.isfile(
                       os.path.join(reference_dir, os.path.splitext(name)[0] + ".txt")))
    with tempfile.TemporaryDirectory() as outdir:
        subprocess.run([program, "--convert-to", "txt", "--outdir", outdir] +
                       [os.path.join(files_dir, name) for name in names],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        figures = []
        for name in names:
            base = os.path.splitext(name)[0]
            ours = os.path.join(outdir, base + ".txt")
            expected = words(read(os.path.join(reference_dir, base + ".txt")))
            actual = words(read(ours)) if os.path.exists(ours) else []
            figure = similarity(expected, actual)
            figures.append(figure)
            print(f"{figure:.3f}  {name}")
    print(f"{len(figures)} files, mean {sum(figures) / len(figures):.4f}, "
          f"lowest {min(figures):.3f}")


if __name__ == "__main__":
    main()
