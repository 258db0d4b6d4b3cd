#!/usr/bin/env python3
"""Writes hostile and huge inputs for the readers into a folder, each as a
program folder of its own (with a library `_L_`), so the book tool and the
window can be run on them and their time and peak memory measured."""
import os
import stat
import sys

DEFAULT_KEY = bytes([0x4D, 0x6F, 0x72, 0x61, 0x09, 0x56, 0x65, 0x6E, 0x74, 0x0B])
FIXED_KEY = bytes([0x5A, 0x13, 0x6E, 0x2F, 0x0E, 0x47, 0x1C, 0x75, 0x09, 0x3B, 0x58])


def scramble(data, key):
    key_bytes = (key * (len(data) // len(key) + 1))[: len(data)]
    return bytes((b + k - 0x33) & 0xFF for b, k in zip(data, key_bytes))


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


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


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

    # Odd things where files should be.
    odd = program_folder(root, "odd_files")
    write(os.path.join(odd, "_L_", "Soups_0"), book(b"0 1 " + soup))
    for side in ("Soups_0.best", "Soups_0.meta"):
        os.makedirs(os.path.join(odd, "_L_", side), exist_ok=True)
    os.makedirs(os.path.join(odd, "_optiond.dat"), exist_ok=True)
    fifo = os.path.join(odd, "_L_", "Fifo_1")
    if not os.path.exists(fifo):
        os.mkfifo(fifo)
    device = os.path.join(odd, "_L_", "Random_2")
    if not os.path.lexists(device):
        os.symlink("/dev/urandom", device)
    outside = os.path.join(root, "secret_1")
    write(outside, book(b"0 1 " + record([(b"TITLE", b"Outside"), (b"CONTENT", b"x")])))
    write(os.path.join(odd, "_L_", "..\\..\\secret_1"), b"")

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
    words = b"<HTML><BODY><B>Many words</B>" + b"stir the pot gently " * (5 << 20 >> 5) + b"</BODY></HTML>"
    write(os.path.join(pages, "words.html"), words)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 10)
