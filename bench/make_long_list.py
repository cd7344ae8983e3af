#!/usr/bin/env python3
"""Writes an RTF document holding one numbered list of many items, the input
of the long-list benchmarks (bench_open, the text conversion).

Usage: make_long_list.py FILE [ITEMS]   (ITEMS: 200000 unless given)
"""
import sys

HEAD = (
    r"{\rtf1\ansi\ansicpg1252\deff0"
    r"{\fonttbl{\f0\froman\fcharset0 Liberation Serif;}}"
    "\n"
    r"{\*\listtable{\list\listtemplateid1"
    r"{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0"
    r"{\leveltext \'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}"
    r"\listid1}}"
    r"{\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}}"
    "\n"
)

ITEM = (
    r"{\listtext {NUMBER}.\tab}\pard\ls1\li720 "
    r"\'c9l\'e9ment {NUMBER} de la liste\par"
    "\n"
)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    items = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    with open(sys.argv[1], "w", encoding="ascii", newline="\n") as out:
        out.write(HEAD)
        for number in range(1, items + 1):
            out.write(ITEM.replace("{NUMBER}", str(number)))
        out.write("}\n")


if __name__ == "__main__":
    main()
