#!/usr/bin/env python3
"""Writes a cookbook as one HTML page, for general tools to make a PDF of:
the same recipes, in the same markup and style, that Kitchenry's own EPUB of
the book holds (title page with the picture, contents linking to the
recipes, each recipe a section), taken from that EPUB.

  cookbook_html.py COOKBOOK.epub OUT.html"""
import base64
import re
import sys
import zipfile


def body(xhtml):
    return re.search(r"<body>\n?(.*)</body>", xhtml, re.S).group(1)


def main(epub_path, out_path):
    with zipfile.ZipFile(epub_path) as epub:
        names = epub.namelist()
        text = {name: epub.read(name).decode("utf-8") for name in names if name.endswith((".xhtml", ".css"))}
        picture = epub.read("OEBPS/picture.png") if "OEBPS/picture.png" in names else None
    title_page = body(text["OEBPS/title.xhtml"])
    if picture:
        data = "data:image/png;base64," + base64.b64encode(picture).decode("ascii")
        title_page = title_page.replace('src="picture.png"', 'src="' + data + '"')
    # Links between the parts of the EPUB become links within the page.
    contents = re.sub(r'href="recipes-\d+\.xhtml#', 'href="#', body(text["OEBPS/nav.xhtml"]))
    parts = sorted(name for name in text if re.match(r"OEBPS/recipes-\d+\.xhtml$", name))
    title = re.search(r"<title>(.*?)</title>", text["OEBPS/title.xhtml"], re.S).group(1)
    with open(out_path, "w", encoding="utf-8") as out:
        out.write('<!DOCTYPE html>\n<html><head><meta charset="UTF-8"/><title>' + title + "</title>\n<style>\n")
        out.write(text["OEBPS/style.css"])
        out.write("</style></head><body>\n" + title_page + contents)
        for name in parts:
            out.write(body(text[name]))
        out.write("</body></html>\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
