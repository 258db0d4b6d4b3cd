#!/usr/bin/env python3
"""The before/after table of hostile and huge input: each input of
make_inputs.py, run through the book tool and the window of a build, with
the peak memory, the time and how the run ended, against its memory goal
(10x the input plus 64 MB; an honest book 1.5x in the tool and 2x in the
window). Every build gets fresh inputs.

  xvfb-run -a -s "-screen 0 1280x1024x24" table.py measure NAME BUILD WORK
      [--honest BOOK] [--only TEXT]
  table.py print WORK

measure runs every case on BUILD (a folder holding kitchenry and
kitchenry-book: a build's build/kitchenry) and keeps the results in
WORK/NAME.json; WORK also holds the inputs (about 1.5 GB). BOOK is an honest
book of about 100 MB (bench/Synthetic_1 of scripts/bench). --only runs the
cases whose label or input path holds TEXT, keeping the other results. print writes the markdown table of
WORK/before.json against WORK/after.json."""
import argparse
import json
import os
import shutil
import subprocess
import sys
import time

import make_inputs
from measure_window import measure_window, step_text
from timed import TimedRun

TOOL_TIMEOUT = 120
# Outcomes that miss the goal whatever the memory.
FAILURES = ("hung", "signal", "exit 134", "no window", "window gone")
MB = 1 << 20


class Case:
    """One input and one way to run it. `sized` is the file whose size sets
    the goal; `tool` the book tool's arguments, or `window` the library row
    to open and whether to show and print its first recipe. Paths are
    relative to the inputs' folder."""

    def __init__(self, label, sized, tool=None, window=None, honest=False):
        self.label = label
        self.sized = sized
        self.tool = tool
        self.window = window
        self.honest = honest

    def where(self):
        if self.tool:
            return "`" + self.tool[0] + "`"
        row, show, print_ = self.window
        return "window: " + ", ".join(["open"] + ["show"] * show + ["print"] * print_)


def window(row=0, show=False, print_=False):
    return row, show, print_


def export_case(label, name):
    """A recipe manager's export of make_inputs.exports, converted."""
    book = "exports/_L_/" + name.replace(".", "_").capitalize() + "_1"
    return Case(label, "exports/" + name, tool=["convert", "exports/" + name, book])


CASES = [
    Case("10 MB book of empty records", "empty_records/_L_/Empty_1", tool=["titles", "empty_records/_L_/Empty_1"]),
    Case("10 MB book of empty records", "empty_records/_L_/Empty_1", tool=["dups", "empty_records/_L_/Empty_1"]),
    Case("10 MB book of empty records", "empty_records/_L_/Empty_1", tool=["csv", "empty_records/_L_"]),
    Case("10 MB book of empty records", "empty_records/_L_/Empty_1", window=window()),
    Case("10 MB record of 5 M empty elements", "empty_elements/_L_/Elements_1",
         tool=["titles", "empty_elements/_L_/Elements_1"]),
    Case("10 MB record of 5 M empty elements", "empty_elements/_L_/Elements_1", window=window()),
    Case("17 bytes claiming 4 GB and 4 G records", "huge_claims/_L_/Claims_1",
         tool=["titles", "huge_claims/_L_/Claims_1"]),
    Case("17 bytes claiming 4 GB and 4 G records", "huge_claims/_L_/Claims_1", window=window()),
    Case("content block longer than the file", "short_content/_L_/Short_1",
         tool=["titles", "short_content/_L_/Short_1"]),
    Case("content block longer than the file", "short_content/_L_/Short_1",
         tool=["repair", "short_content/_L_/Short_1", "short_content/_L_/Repaired_1"]),
    Case("content block longer than the file", "short_content/_L_/Short_1", window=window()),
    Case("book cut inside a record", "cut_record/_L_/Cut_1", tool=["titles", "cut_record/_L_/Cut_1"]),
    Case("book cut inside a record", "cut_record/_L_/Cut_1", window=window()),
    Case("folders as side files", "folder_side_files/_L_/Soups_0", tool=["csv", "folder_side_files/_L_"]),
    Case("folders as side files", "folder_side_files/_L_/Soups_0", window=window(show=True)),
    Case("folder as the options file", "folder_options/_L_/Soups_0", window=window(show=True)),
    Case("FIFO as a book", "fifo/_L_/Fifo_1", tool=["titles", "fifo/_L_/Fifo_1"]),
    Case("FIFO as a book", "fifo/_L_/Fifo_1", tool=["csv", "fifo/_L_"]),
    Case("FIFO as a book", "fifo/_L_/Fifo_1", window=window()),
    Case("link to /dev/urandom as a book", "device/_L_/Random_2", tool=["titles", "device/_L_/Random_2"]),
    Case("link to /dev/urandom as a book", "device/_L_/Random_2", window=window()),
    Case("all odd files, and a name leading out", "odd_files/_L_/Soups_0", tool=["csv", "odd_files/_L_"]),
    Case("10 MB options file of empty elements", "huge_options/_optiond.dat", window=window()),
    Case("100 MB page of line feeds", "pages/linefeeds.html",
         tool=["convert", "pages/linefeeds.html", "pages/_L_/Linefeeds_1"]),
    *[Case(label, "hostile_pages/" + name,
           tool=["convert", "hostile_pages/" + name, "hostile_pages/_L_/" + name.split(".")[0] + "_1"])
      for label, name in [
          ("1.5 MB of nested unclosed microdata recipes", "nested_1m.html"),
          ("14 MB of nested unclosed microdata recipes", "nested_14m.html"),
          ("14 MB of nested unclosed hRecipes", "nested_hrecipe_14m.html"),
          ("JSON-LD of 2 M ingredients", "ingredients_2m.html"),
          ("JSON-LD of 300,000 recipes", "recipes_300k.html"),
          ("microdata tag of 3 M attributes", "attributes_3m.html"),
          ("MealMaster recipe of 1 M ingredient lines", "mealmaster_1m_lines.mmf"),
      ]],
    Case("recipe of one 100 KB word", "word_100k/_L_/Huge_1", window=window(show=True)),
    Case("recipe of one 1 MB word", "word_1m/_L_/Huge_1", window=window(show=True)),
    Case("20 MB title", "title_20m/_L_/Huge_1", window=window(show=True)),
    Case("5 MB recipe of ordinary words", "words_5m/_L_/Huge_1", window=window(show=True)),
    Case("20 MB recipe of ordinary words", "words_20m/_L_/Huge_1", window=window(show=True)),
    Case("180 MB recipe of ordinary words", "words_180m/_L_/Huge_1", window=window(show=True)),
    Case("8 MB recipe without spaces, printed", "print_8m/_L_/Huge_1", window=window(show=True, print_=True)),
    Case("2 MB recipe of ordinary words", "words_2m/_L_/Huge_1",
         tool=["cookbook", "words_2m/_L_/Huge_1", "words_2m/cookbook.pdf"]),
    Case("4 MB recipe of ordinary words", "words_4m/_L_/Huge_1",
         tool=["cookbook", "words_4m/_L_/Huge_1", "words_4m/cookbook.pdf"]),
    Case("recipe of one 2 MB word", "word_2m/_L_/Huge_1", tool=["cookbook", "word_2m/_L_/Huge_1", "word_2m/cookbook.pdf"]),
    Case("52 MB recipe of ordinary words", "words_52m/_L_/Huge_1",
         tool=["cookbook", "words_52m/_L_/Huge_1", "words_52m/cookbook.pdf"]),
    Case("52 MB recipe of ordinary words", "words_52m/_L_/Huge_1",
         tool=["cookbook", "words_52m/_L_/Huge_1", "words_52m/cookbook.epub"]),
    export_case("Paprika archive of 200 entries of 4 MB each", "bomb.paprikarecipes"),
    export_case("My Cookbook archive of 1 GB of recipes", "bomb.mcb"),
    export_case("JSON archive of 300 entries of 4 MB of numbers", "numbers.zip"),
    export_case("Gourmet XML of 10^10 bytes of entities", "entities.grmt"),
    export_case("Krecipes recipe 10 MB deep", "nested.kreml"),
    export_case("Gourmet recipe of 500,000 ingredients", "ingredients.grmt"),
    Case("honest 100 MB book", "honest/_L_/Synthetic_1", tool=["titles", "honest/_L_/Synthetic_1"], honest=True),
    Case("honest 100 MB book", "honest/_L_/Synthetic_1", window=window(show=True), honest=True),
]


def goal_mb(case, size):
    if case.honest:
        return size * (1.5 if case.tool else 2) / MB
    return 10 * size / MB + 64


def run_tool(tool, case, root):
    argv = [os.path.join(root, a) if "/" in a else a for a in case.tool]
    started = time.monotonic()
    run = TimedRun([tool, *argv], cwd=root, stderr=subprocess.PIPE)
    peak, ended = run.finish(TOOL_TIMEOUT)
    seconds = time.monotonic() - started
    warning = run.process.stderr.read().decode(errors="replace").strip().splitlines()
    # The first line of standard error, without the tool's name and the path.
    said = warning[0].split(": ", 2)[-1][:60] if warning else ""
    note = ended + (f' ("{said}")' if said else "")
    return note, peak, f"{seconds:.1f} s"


def run_window(program, case, root):
    row, show, print_ = case.window
    folder = os.path.join(root, case.sized.split("/")[0])
    outcome, peak, steps = measure_window(program, folder, row, show, print_)
    return outcome, peak, step_text(steps)


def fresh_inputs(root, honest):
    shutil.rmtree(root, ignore_errors=True)
    make_inputs.main(root)
    if honest:
        library = make_inputs.program_folder(root, "honest")
        shutil.copyfile(honest, os.path.join(library, "_L_", "Synthetic_1"))


def input_size(root, case):
    path = os.path.join(root, case.sized)
    return os.path.getsize(path) if os.path.isfile(path) and not os.path.islink(path) else 0


def measure_build(build, root, cases, honest):
    fresh_inputs(root, honest)
    results = []
    for case in cases:
        size = input_size(root, case)
        if case.tool:
            outcome, peak, timing = run_tool(os.path.join(build, "kitchenry-book"), case, root)
        else:
            outcome, peak, timing = run_window(os.path.join(build, "kitchenry"), case, root)
        results.append({"label": case.label, "where": case.where(), "size": size, "outcome": outcome,
                        "peak": peak, "time": timing})
        print(f"  {case.label}, {case.where()}: {outcome}; {peak:.0f} MB; {timing}", file=sys.stderr, flush=True)
    return results


def size_text(size):
    return f"{size / MB:.0f} MB" if size >= MB else f"{size} B"


def print_table(work):
    measured = {}
    for name in ("before", "after"):
        with open(os.path.join(work, name + ".json")) as f:
            measured[name] = {(r["label"], r["where"]): r for r in json.load(f)}
    print("| input | size | run | before | after | goal: peak at most |")
    print("|---|---|---|---|---|---|")
    for case in CASES:
        key = (case.label, case.where())
        if key not in measured["after"]:
            continue
        size = measured["after"][key]["size"]
        goal = goal_mb(case, size)
        cells = []
        for name in ("before", "after"):
            result = measured[name].get(key)
            if result is None:
                cells.append("not measured")
                continue
            sound = result["peak"] <= goal and not any(bad in result["outcome"] for bad in FAILURES)
            mark = "" if name == "before" else (" ✓" if sound else " ✗")
            cells.append(f'{result["outcome"]}; {result["peak"]:.0f} MB; {result["time"]}{mark}')
        print(f"| {case.label} | {size_text(size)} | {case.where()} | {cells[0]} | {cells[1]} | {goal:.0f} MB |")


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    measure = commands.add_parser("measure")
    measure.add_argument("name")
    measure.add_argument("build")
    measure.add_argument("work")
    measure.add_argument("--honest")
    measure.add_argument("--only", default="")
    table = commands.add_parser("print")
    table.add_argument("work")
    args = parser.parse_args()
    if args.command == "print":
        print_table(args.work)
        return
    cases = [c for c in CASES if (args.only in c.label or args.only in c.sized) and (args.honest or not c.honest)]
    root = os.path.join(args.work, args.name)
    results = measure_build(os.path.abspath(args.build), root, cases, args.honest)
    # Cases measured again replace their old results; the others stay.
    saved = os.path.join(args.work, args.name + ".json")
    if os.path.exists(saved):
        with open(saved) as f:
            measured = {(r["label"], r["where"]) for r in results}
            results += [r for r in json.load(f) if (r["label"], r["where"]) not in measured]
    with open(saved, "w") as f:
        json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
