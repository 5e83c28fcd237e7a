#!/usr/bin/env python3
"""Writes the pseudo-translation of a Qt Linguist file: every source text with accented letters and
about 40 % longer, in brackets, so that a screen shows where a longer language would run out of room
(a missing closing bracket is a cut text). Placeholders (%1, %L1, %n) and markup stay as they are.

Usage: pseudo-translate.py SOURCE.ts OUT.ts
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

ACCENTED = str.maketrans(
    dict(zip("AaCcDdEeGgHhIiJjKkLlNnOoRrSsTtUuWwYyZz", "ÅåÇçÐðÉéĜĝĤĥÎîĴĵĶķĻļÑñÖöŘřŠšŢţÜüŴŵÝýŽž", strict=True))
)
# What a text grows by: letters a reader cannot mistake for the text.
FILLER = "ŵëļļ ñøŧ ŝõ šħõřţ ŏñë ţŵø ţħŗêê ƒôûŗ ƒîṽê šîх šéṽéñ éîĝħţ ñîñé ţéñ"
# Placeholders and markup that must reach the program unchanged.
KEPT = re.compile(r"(%L?\d+|%n|<[^>]*>|&[a-z]+;)")


def pseudo(text):
    if not text.strip():
        return text
    parts = KEPT.split(text)
    accented = "".join(part if KEPT.fullmatch(part) else part.translate(ACCENTED) for part in parts)
    grow = max(1, round(len(text) * 0.4) - 2)
    return "[" + accented + " " + FILLER[: grow - 1].rstrip() + "]"


def main():
    source, out = sys.argv[1], sys.argv[2]
    tree = ElementTree.parse(source)
    root = tree.getroot()
    root.set("language", "en")
    for message in root.iter("message"):
        text = message.findtext("source") or ""
        translation = message.find("translation")
        if translation is None:
            translation = ElementTree.SubElement(message, "translation")
        translation.attrib.pop("type", None)
        translation.text = None
        for child in list(translation):
            translation.remove(child)
        if message.get("numerus") == "yes":
            for _ in range(2):
                ElementTree.SubElement(translation, "numerusform").text = pseudo(text)
        else:
            translation.text = pseudo(text)
    tree.write(out, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main()
