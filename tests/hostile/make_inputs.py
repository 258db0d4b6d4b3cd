#!/usr/bin/env python3
"""Writes hostile and huge inputs for the readers into a folder, each as a
program folder of its own (with a library `_L_`), so the book tool and the
window can be run on them and their time and peak memory measured."""
import gzip
import os
import stat
import sys
import zipfile

DEFAULT_KEY = bytes([0x4D, 0x6F, 0x72, 0x61, 0x09, 0x56, 0x65, 0x6E, 0x74, 0x0B])
FIXED_KEY = bytes([0x5A, 0x13, 0x6E, 0x2F, 0x0E, 0x47, 0x1C, 0x75, 0x09, 0x3B, 0x58])


def scramble(data, key):
    # Every key byte shifts the bytes at its positions by one table.
    out = bytearray(data)
    for j, k in enumerate(key):
        table = bytes((b + k - 0x33) & 0xFF for b in range(256))
        out[j::len(key)] = out[j::len(key)].translate(table)
    return bytes(out)


def book(content, claimed=None):
    """A two-block book file around a plain content."""
    length = len(content) if claimed is None else claimed
    return (length.to_bytes(4, "little") + scramble(content, DEFAULT_KEY)
            + len(DEFAULT_KEY).to_bytes(4, "little") + scramble(DEFAULT_KEY, FIXED_KEY))


def counted(text):
    return str(len(text)).encode() + b" " + text


def record(fields):
    out = str(len(fields) * 2).encode() + b" "
    for name, value in fields:
        out += counted(name) + counted(value)
    return out


def program_folder(root, name):
    folder = os.path.join(root, name)
    os.makedirs(os.path.join(folder, "_L_"), exist_ok=True)
    return folder


def one_recipe(root, name, title, content):
    """A program folder whose library holds one book of one recipe."""
    write(os.path.join(program_folder(root, name), "_L_", "Huge_1"),
          book(b"0 1 " + record([(b"TITLE", title), (b"CONTENT", content)])))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def exports(root):
    """Recipe managers' exports made to hurt: archives that unpack into far
    more than they hold, entities, endless nesting and endless lines."""
    folder = program_folder(root, "exports")
    # 200 Paprika entries of 4 MB of spaces each, 800 KB in all.
    spaces = gzip.compress(b" " * (4 << 20), mtime=0)
    with zipfile.ZipFile(os.path.join(folder, "bomb.paprikarecipes"), "w", zipfile.ZIP_STORED) as archive:
        for i in range(200):
            archive.writestr(f"{i}.paprikarecipe", spaces)
    # One My Cookbook XML of 1 GB of tiny recipes, 1 MB packed.
    recipes = b"<recipe><title>x</title></recipe>" * 30000
    with zipfile.ZipFile(os.path.join(folder, "bomb.mcb"), "w", zipfile.ZIP_DEFLATED) as archive:
        with archive.open("cookbook.xml", "w", force_zip64=True) as entry:
            entry.write(b"<cookbook>")
            for _ in range(1000):
                entry.write(recipes)
    # 300 JSON entries of 4 MB of numbers each: as costly as JSON may be.
    numbers = b"[" + b"1," * (2 << 20) + b"1]"
    with zipfile.ZipFile(os.path.join(folder, "numbers.zip"), "w", zipfile.ZIP_DEFLATED) as archive:
        for i in range(300):
            archive.writestr(f"{i}.json", numbers)
    # Ten levels of ten entity references.
    entities = b'<!ENTITY e0 "lol">' + b"".join(
        b"<!ENTITY e%d \"%s\">" % (level, b"&e%d;" % (level - 1) * 10) for level in range(1, 11))
    write(os.path.join(folder, "entities.grmt"),
          b"<?xml version='1.0'?><!DOCTYPE gourmetDoc [" + entities +
          b"]><gourmetDoc><recipe><title>&e10;</title></recipe></gourmetDoc>")
    # 10 MB of nested elements inside a recipe, and a recipe of 500,000
    # ingredients (20 MB).
    write(os.path.join(folder, "nested.kreml"),
          b"<krecipes><krecipe><krecipes-description><title>Deep</title></krecipes-description>" +
          b"<x>" * ((10 << 20) // 3) + b"</krecipe></krecipes>")
    write(os.path.join(folder, "ingredients.grmt"),
          b"<gourmetDoc><recipe><title>Long</title><ingredient-list>" +
          b"<ingredient><item>salt</item></ingredient>" * 500000 + b"</ingredient-list></recipe></gourmetDoc>")


def main(root, size_mb=10):
    size = size_mb << 20
    os.makedirs(root, exist_ok=True)

    # Empty records, two bytes each.
    count = size // 2
    write(os.path.join(program_folder(root, "empty_records"), "_L_", "Empty_1"),
          book(b"0 " + str(count).encode() + b" " + b"0 " * count))

    # One record of millions of empty elements.
    elements = size // 2
    write(os.path.join(program_folder(root, "empty_elements"), "_L_", "Elements_1"),
          book(b"0 1 " + str(elements).encode() + b" " + b"0 " * elements))

    # 17 bytes that claim 4 GB of content and 4 billion records.
    write(os.path.join(program_folder(root, "huge_claims"), "_L_", "Claims_1"),
          (0xFFFFFFFF).to_bytes(4, "little") + scramble(b"0 4294967295 ", DEFAULT_KEY))

    # A content block longer than the file.
    write(os.path.join(program_folder(root, "short_content"), "_L_", "Short_1"),
          bytes([0xF0, 0xFF, 0xFF, 0xFF]) + b"abc")

    # A book cut inside its second record.
    soup = record([(b"TITLE", b"Soup"), (b"CONTENT", b"<p>hot</p>")])
    whole = book(b"0 3 " + soup * 3)
    write(os.path.join(program_folder(root, "cut_record"), "_L_", "Cut_1"), whole[: 4 + 4 + len(soup) + 10])

    # Odd things where files should be: each in a program folder of its own,
    # for the window, and all of them together, for the CSV tool.
    odd_kinds = {
        "folder_options": ["options"],
        "folder_side_files": ["side files"],
        "fifo": ["fifo"],
        "device": ["device"],
        "odd_files": ["options", "side files", "fifo", "device", "outside"],
    }
    for name, kinds in odd_kinds.items():
        odd = program_folder(root, name)
        library = os.path.join(odd, "_L_")
        if "options" in kinds or "side files" in kinds:
            write(os.path.join(library, "Soups_0"), book(b"0 1 " + soup))
        if "options" in kinds:
            os.makedirs(os.path.join(odd, "_optiond.dat"), exist_ok=True)
        if "side files" in kinds:
            for side in ("Soups_0.best", "Soups_0.meta"):
                os.makedirs(os.path.join(library, side), exist_ok=True)
        if "fifo" in kinds and not os.path.exists(os.path.join(library, "Fifo_1")):
            os.mkfifo(os.path.join(library, "Fifo_1"))
        if "device" in kinds and not os.path.lexists(os.path.join(library, "Random_2")):
            os.symlink("/dev/urandom", os.path.join(library, "Random_2"))
        if "outside" in kinds:
            write(os.path.join(root, "secret_1"), book(b"0 1 " + record([(b"TITLE", b"Outside"), (b"CONTENT", b"x")])))
            write(os.path.join(library, "..\\..\\secret_1"), b"")

    # A huge options file of empty elements.
    options = program_folder(root, "huge_options")
    write(os.path.join(options, "_optiond.dat"), str(elements).encode() + b" " + b"0 " * elements)

    # A page of line feeds only, and honest recipes with one huge word and
    # with many ordinary words.
    pages = program_folder(root, "pages")
    with open(os.path.join(pages, "linefeeds.html"), "wb") as f:
        f.write(b"<B>Line feeds</B>")
        for _ in range(10 * size_mb):
            f.write(b"\n" * (1 << 20))
    word = b"<HTML><BODY><B>One word</B>" + b"x" * (1 << 20) + b"</BODY></HTML>"
    write(os.path.join(pages, "word.html"), word)
    words = b"<HTML><BODY><B>Many words</B>" + b"stir the pot gently " * ((5 << 20) // 20) + b"</BODY></HTML>"
    write(os.path.join(pages, "words.html"), words)

    # Hostile recipe web pages and files for the readers of recipe sources.
    hostile = program_folder(root, "hostile_pages")
    mb = 1 << 20
    nested = b'<div itemscope itemtype="https://schema.org/Recipe"><span itemprop="name">N'
    write(os.path.join(hostile, "nested_1m.html"), nested * (3 * mb // 2 // len(nested)))
    write(os.path.join(hostile, "nested_14m.html"), nested * (14 * mb // len(nested)))
    nested_hrecipe = b'<div class="hrecipe"><span class="fn">N'
    write(os.path.join(hostile, "nested_hrecipe_14m.html"), nested_hrecipe * (14 * mb // len(nested_hrecipe)))
    write(os.path.join(hostile, "ingredients_2m.html"),
          b'<script type="application/ld+json">{"@type":"Recipe","name":"Many","recipeIngredient":['
          + b'"1 egg",' * 2000000 + b'"salt"]}</script>')
    write(os.path.join(hostile, "recipes_300k.html"),
          b'<script type="application/ld+json">['
          + b"".join(b'{"@type":"Recipe","name":"Tea %d","recipeIngredient":["1 bag"]},' % i for i in range(300000))
          + b'{}]</script>')
    write(os.path.join(hostile, "attributes_3m.html"),
          b'<div itemscope itemtype="https://schema.org/Recipe"' + b' a="1"' * 3000000
          + b'><span itemprop="name">Tea</span></div>')
    write(os.path.join(hostile, "mealmaster_1m_lines.mmf"),
          b"MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Long\r\n\r\n"
          + b"      1 c  Flour\r\n" * 1000000 + b"MMMMM\r\n")

    # Books of one honest but huge recipe, for showing and printing it.
    one_recipe(root, "word_100k", b"One word", b"<p>" + b"x" * (100 << 10) + b"</p>")
    one_recipe(root, "word_1m", b"One word", b"<p>" + b"x" * (1 << 20) + b"</p>")
    one_recipe(root, "title_20m", b"T" * (20 << 20), b"<p>Short.</p>")
    one_recipe(root, "words_5m", b"Many words", b"<p>" + b"stir the pot gently " * ((5 << 20) // 20) + b"</p>")
    one_recipe(root, "words_20m", b"Many words", b"<p>" + b"stir the pot gently " * ((20 << 20) // 20) + b"</p>")
    one_recipe(root, "words_180m", b"Many words", b"<p>" + b"stir the pot gently " * ((180 << 20) // 20) + b"</p>")
    one_recipe(root, "print_8m", b"No spaces", b"<p>" + b"x" * (8 << 20) + b"</p>")

    # Books of one huge recipe, for cookbooks of it.
    one_recipe(root, "words_2m", b"Many words", b"<p>" + b"stir the pot gently " * ((2 << 20) // 20) + b"</p>")
    one_recipe(root, "words_4m", b"Many words", b"<p>" + b"stir the pot gently " * ((4 << 20) // 20) + b"</p>")
    one_recipe(root, "word_2m", b"One word", b"<p>" + b"x" * (2 << 20) + b"</p>")
    one_recipe(root, "words_52m", b"Many words", b"<p>" + b"stir the pot gently " * ((52 << 20) // 20) + b"</p>")

    exports(root)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 10)
