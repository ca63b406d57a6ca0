"""Prints what openpyxl finds in a workbook, as one JSON object of texts.

"sheets" lists the sheets. "<sheet>!<cell>" is a cell's content, followed by " value", " type",
" format", " look" or " link" for the rest of it, and "<sheet>!<row>" is a row's contents.
"""
import json
import sys

import openpyxl


def text(value):
    if isinstance(value, (int, float)):
        return f"{value:.12g}"
    return "" if value is None else str(value)


def look(cell):
    font = cell.font
    color = font.color.rgb[2:] if font.color and font.color.type == "rgb" else None
    traits = [f"{font.sz:g}", font.b and "bold", font.i and "italic", font.u, color,
              cell.fill.fill_type and "on " + cell.fill.fgColor.rgb[2:], cell.border.top.style,
              cell.alignment.horizontal, cell.alignment.wrap_text and "wrapped"]
    return " ".join(filter(None, traits))


book = openpyxl.load_workbook(sys.argv[1])
results = openpyxl.load_workbook(sys.argv[1], data_only=True)
found = {"sheets": "|".join(book.sheetnames)}
for sheet in book:
    found[f"{sheet.title} filter"] = text(sheet.auto_filter.ref)
    found[f"{sheet.title} frozen"] = text(sheet.freeze_panes)
    for row in sheet.iter_rows():
        found[f"{sheet.title}!{row[0].row}"] = "|".join(text(c.value) for c in row).rstrip("|")
        for cell in row:
            if cell.value is None:
                continue
            name = f"{sheet.title}!{cell.coordinate}"
            found[name] = text(cell.value)
            found[name + " type"] = cell.data_type
            found[name + " format"] = cell.number_format
            found[name + " look"] = look(cell)
            if cell.data_type == "f":
                found[name + " value"] = text(results[sheet.title][cell.coordinate].value)
            if cell.hyperlink:
                found[name + " link"] = text(cell.hyperlink.target)
json.dump(found, sys.stdout)
