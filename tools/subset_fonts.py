#!/usr/bin/python3
r"""Cuts the game's three text fonts down to the characters its texts use.

The characters: printable ASCII and the Latin-1 and Latin Extended-A letters (numbers, move
counts, level names typed on a keyboard), every character of the localization table's texts and
every non-ASCII character in the game's own sources, written out or as a \u escape (titles,
promotion texts, the gallery's sample labels, symbols drawn by the code). Each font keeps those
of them it has, with its layout features, hinting and name table (the licence travels in it),
and nothing else. The same inputs always give the same bytes.

  subset_fonts.py --out FOLDER --latin DejaVuSans.ttf --cjk NotoSansCJK-Regular.ttc
                  --table Localization.json --sources DIR... [--characters FILE]

Writes FOLDER/text-en.ttf (from the Latin font), FOLDER/text-zh-tw.otf and FOLDER/text-zh-cn.otf
(the collection's "Noto Sans CJK TC" and "Noto Sans CJK SC" faces) and, with --characters, the
character list it kept.
"""
import argparse
import json
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

SOURCE_SUFFIXES = (".cpp", ".h")
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def table_characters(path):
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    found = set()
    for key, texts in table.items():
        found.update(key)
        if isinstance(texts, dict):
            for text in texts.values():
                if isinstance(text, str):
                    found.update(text)
    return found


def source_characters(folders):
    found = set()
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        text = f.read()
                    found.update(c for c in text if ord(c) > 0x7F)
                    # Characters written as escapes ("X / \u25a1" on the gamepad's key list).
                    found.update(chr(int(m.group(1) or m.group(2), 16)) for m in ESCAPE.finditer(text))
    return found


def face_index(collection_path, family):
    collection = TTCollection(collection_path, lazy=True)
    for index, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == family:
            return index
    names = [font["name"].getDebugName(1) for font in collection.fonts]
    sys.exit(f"subset_fonts: {collection_path} has no face '{family}' (it has {names})")


def write_subset(source, index, characters, destination):
    font = TTFont(source, fontNumber=index, recalcTimestamp=False, lazy=False)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # the font editor's time stamps
    # The usual horizontal features (kerning, ligatures, marks). Left out: the vertical ones and
    # the local forms, which would pull in glyphs a label never shows (each face's character map
    # already gives its own language's forms, and the labels are not tagged with a language).
    options.layout_features = [f for f in options.layout_features if not f.startswith("v") and f != "locl"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(font)
    tmp = destination + ".tmp"
    font.save(tmp)
    os.replace(tmp, destination)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--latin", required=True)
    parser.add_argument("--cjk", required=True)
    parser.add_argument("--table", required=True)
    parser.add_argument("--sources", nargs="+", default=[])
    parser.add_argument("--characters")
    args = parser.parse_args()

    # Printable ASCII and the Latin-1 and Latin Extended-A letters, so a level name typed on a
    # European keyboard draws too.
    characters = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x180)}
    characters |= table_characters(args.table)
    characters |= source_characters(args.sources)
    # Line breaks and other controls are laid out, not drawn.
    characters = {c for c in characters if c.isprintable() or c == "\u3000"}

    os.makedirs(args.out, exist_ok=True)
    write_subset(args.latin, 0, characters, os.path.join(args.out, "text-en.ttf"))
    for language, family in (("zh-tw", "Noto Sans CJK TC"), ("zh-cn", "Noto Sans CJK SC")):
        write_subset(args.cjk, face_index(args.cjk, family), characters,
                     os.path.join(args.out, f"text-{language}.otf"))
    if args.characters:
        with open(args.characters, "w", encoding="utf-8") as f:
            f.write("".join(sorted(characters)) + "\n")


if __name__ == "__main__":
    main()
