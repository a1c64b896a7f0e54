#!/usr/bin/python3
"""Prints a workbook as JSON for the tests: the sheet count and, per sheet, its name, page
orientation, column widths and each cell (value, type, number format, fill, font colour, size,
bold). Run with /usr/bin/python3 (the system's, which has python3-openpyxl)."""
import datetime
import json
import sys

import openpyxl


def valor(v):
    if isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
        return v.isoformat()
    return v


def color(c):
    if c is None or c.type != "rgb":
        return None
    return c.rgb


def main(ruta):
    libro = openpyxl.load_workbook(ruta)
    hojas = []
    for hoja in libro.worksheets:
        celdas = {}
        for fila in hoja.iter_rows():
            for c in fila:
                if c.value is None and not c.has_style:
                    continue
                relleno = c.fill.fgColor.rgb if c.fill is not None and c.fill.fill_type == "solid" else None
                celdas[c.coordinate] = {
                    "v": valor(c.value),
                    "t": c.data_type,
                    "fmt": c.number_format,
                    "fill": relleno,
                    "color": color(c.font.color),
                    "size": c.font.sz,
                    "bold": bool(c.font.b),
                    "border": c.border.left.style,
                }
        anchos = {}
        for letra, d in hoja.column_dimensions.items():
            if d.customWidth:
                anchos[letra] = round(d.width, 2)
        hojas.append({
            "name": hoja.title,
            "orientation": hoja.page_setup.orientation,
            "cells": celdas,
            "widths": anchos,
        })
    json.dump({"sheets": len(libro.worksheets), "hojas": hojas}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
