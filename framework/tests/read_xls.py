#!/usr/bin/python3
"""Reads a worksheet file with xlrd and prints what it found as JSON.

    read_xls.py FILE

Prints {"encoding": ..., "cells": [[row, col, "text"|"number", value], ...]}
for every non-empty cell of the first sheet. No encoding is forced: the file
must name its own code page. Exit 2 when xlrd is missing, 1 when it refuses
the file.
"""
import json
import sys

try:
    import xlrd
except ImportError as e:
    print("xlrd missing (Debian package python3-xlrd): %s" % e, file=sys.stderr)
    sys.exit(2)


def main():
    try:
        book = xlrd.open_workbook(sys.argv[1], logfile=sys.stderr)
        sheet = book.sheet_by_index(0)
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_TEXT:
                    cells.append([r, c, "text", cell.value])
                elif cell.ctype == xlrd.XL_CELL_NUMBER:
                    cells.append([r, c, "number", cell.value])
                elif cell.ctype != xlrd.XL_CELL_EMPTY:
                    cells.append([r, c, "other", str(cell.value)])
    except Exception as e:  # xlrd's refusals are of many kinds
        print("xlrd refused the file: %s: %s" % (type(e).__name__, e), file=sys.stderr)
        sys.exit(1)
    json.dump({"encoding": book.encoding, "cells": cells}, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
