#!/usr/bin/env python3
"""Compares two builds of slda-calc on the inputs of batch_cases.py.

    batch_compare.py OLD_CALC NEW_CALC CASEDIR [--jobs N ...]

Runs both on every file of CASEDIR (--batch, with --lohnsteuer and --spouse for their files,
and the first lines one at a time without --batch) and checks that the outputs and exit codes
agree: as parsed JSON with numbers within 0.005 and texts equal, and as text once the old
output's numbers are written the way the new build writes them (a number within 1e-9 of a
whole Pfennig with at most two decimals). --pfennig-form rewrites a file that way instead
(used to make the tests' fixture from an old build's output). Prints the fields whose numbers
needed more than two decimals.
"""
import argparse
import collections
import decimal
import json
import math
import re
import subprocess
import sys
from pathlib import Path

ARTEN = {"berechnung.jsonl": [], "lohnsteuer.jsonl": ["--lohnsteuer"],
         "spouse.jsonl": ["--spouse"], "voll.jsonl": []}
TOLERANZ = 0.005
EINZELN = 150  # lines of berechnung.jsonl also run one at a time


def kuerzeste(wert):
    """std::to_chars's shortest form: fixed or scientific, whichever is shorter (fixed on a
    tie), with ".0" added where it would read as an integer."""
    zeichen, ziffern, exponent = decimal.Decimal(repr(abs(wert))).normalize().as_tuple()
    ziffern = "".join(map(str, ziffern))
    n = len(ziffern)
    hoch = exponent + n - 1
    wissenschaftlich = ziffern[0] + ("." + ziffern[1:] if n > 1 else "") + \
        "e%s%02d" % ("+" if hoch >= 0 else "-", abs(hoch))
    if exponent >= 0:  # the exact integer, not the shortest digits padded with zeros
        fest = str(int(abs(wert)))
    elif -exponent < n:
        fest = ziffern[:n + exponent] + "." + ziffern[n + exponent:]
    else:
        fest = "0." + "0" * (-exponent - n) + ziffern
    text = fest if len(fest) <= len(wissenschaftlich) else wissenschaftlich
    if "." not in text and "e" not in text:
        text += ".0"
    return ("-" if math.copysign(1.0, wert) < 0 else "") + text


def zahl_text(wert):
    """The new build's text of a double."""
    vorzeichen = "-" if math.copysign(1.0, wert) < 0 else ""
    if abs(wert) < 1e13:
        pfennige = round(wert * 100)
        if abs(wert - pfennige / 100) <= 1e-9:
            betrag = abs(pfennige)
            rest = betrag % 100
            text = "%s%d.%d" % (vorzeichen, betrag // 100, rest // 10)
            return text + (str(rest % 10) if rest % 10 else "")
    if wert == math.trunc(wert) and abs(wert) < 1e15:
        return "%s%d.0" % (vorzeichen, abs(wert))
    return kuerzeste(wert)


TOKEN = re.compile(rb'"(?:[^"\\]|\\.)*"|-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?')


def pfennig_form(zeile):
    """The old build's output line with each non-integer number rewritten."""
    def ersetzen(treffer):
        token = treffer.group(0)
        if token.startswith(b'"') or not re.search(rb"[.eE]", token):
            return token
        return zahl_text(float(token)).encode()
    return TOKEN.sub(ersetzen, zeile)


def gleich(alt, neu, pfad, abweichungen):
    if isinstance(alt, bool) or isinstance(neu, bool) or alt is None or neu is None:
        ok = alt == neu and type(alt) is type(neu)
    elif isinstance(alt, (int, float)) and isinstance(neu, (int, float)):
        ok = abs(alt - neu) <= TOLERANZ and isinstance(alt, float) == isinstance(neu, float)
    elif isinstance(alt, dict) and isinstance(neu, dict):
        ok = list(alt) == list(neu)
        for k in alt:
            if k in neu:
                gleich(alt[k], neu[k], pfad + "/" + k, abweichungen)
    elif isinstance(alt, list) and isinstance(neu, list):
        ok = len(alt) == len(neu)
        for i, (a, n) in enumerate(zip(alt, neu)):
            gleich(a, n, "%s/%d" % (pfad, i), abweichungen)
    else:
        ok = alt == neu
    if not ok:
        abweichungen.append(pfad or "/")


def mehr_als_zwei(wert, pfad, felder):
    if isinstance(wert, dict):
        for k, w in wert.items():
            mehr_als_zwei(w, pfad + "/" + k, felder)
    elif isinstance(wert, list):
        for w in wert:
            mehr_als_zwei(w, pfad + "/[]", felder)
    elif isinstance(wert, float) and not isinstance(wert, bool):
        text = zahl_text(wert)
        if "e" in text or len(text.partition(".")[2]) > 2:
            felder[pfad] += 1


def laufen(calc, args, eingabe):
    lauf = subprocess.run([calc] + args, input=eingabe, capture_output=True, check=False)
    return lauf.returncode, lauf.stdout


def vergleichen(name, alt, neu, statistik, felder):
    """Compares two runs (exit code, stdout); returns the number of differing lines."""
    (alt_code, alt_text), (neu_code, neu_text) = alt, neu
    fehler = 0
    if alt_code != neu_code:
        print("%s: exit code %d, before %d" % (name, neu_code, alt_code))
        fehler += 1
    alt_zeilen, neu_zeilen = alt_text.split(b"\n"), neu_text.split(b"\n")
    if len(alt_zeilen) != len(neu_zeilen):
        print("%s: %d lines, before %d" % (name, len(neu_zeilen), len(alt_zeilen)))
        return fehler + 1
    for nummer, (a, n) in enumerate(zip(alt_zeilen, neu_zeilen), 1):
        if not a and not n:
            continue
        statistik["lines"] += 1
        abweichungen = []
        alt_json, neu_json = json.loads(a), json.loads(n)
        gleich(alt_json, neu_json, "", abweichungen)
        text_gleich = pfennig_form(a) == n
        statistik["text equal" if text_gleich else "text differs"] += 1
        statistik["json equal" if not abweichungen else "json differs"] += 1
        mehr_als_zwei(neu_json, "", felder)
        if abweichungen or not text_gleich:
            fehler += 1
            if fehler <= 10:
                print("%s line %d: %s%s" % (name, nummer, ", ".join(abweichungen[:5]),
                                            "" if text_gleich else " (text)"))
    return fehler


def main():
    argumente = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumente.add_argument("alt")
    argumente.add_argument("neu", nargs="?")
    argumente.add_argument("faelle", nargs="?")
    argumente.add_argument("--jobs", type=int, nargs="*", default=[1, 4])
    argumente.add_argument("--pfennig-form", action="store_true")
    a = argumente.parse_args()
    if a.pfennig_form:
        for zeile in open(a.alt, "rb"):
            sys.stdout.buffer.write(pfennig_form(zeile.rstrip(b"\n")) + b"\n")
        return 0

    statistik = collections.Counter()
    felder = collections.Counter()
    fehler = 0
    for datei, args in ARTEN.items():
        pfad = Path(a.faelle) / datei
        if not pfad.exists():
            continue
        eingabe = pfad.read_bytes()
        alt = laufen(a.alt, ["--batch"] + args, eingabe)
        for jobs in a.jobs:
            neu = laufen(a.neu, ["--batch", "--jobs", str(jobs)] + args, eingabe)
            fehler += vergleichen("%s --jobs %d" % (datei, jobs), alt, neu, statistik, felder)
        if datei == "berechnung.jsonl":
            for nummer, zeile in enumerate(eingabe.split(b"\n")[:EINZELN], 1):
                fehler += vergleichen("%s line %d alone" % (datei, nummer),
                                      laufen(a.alt, args, zeile), laufen(a.neu, args, zeile),
                                      statistik, felder)
    print("compared:", ", ".join("%s %d" % kv for kv in sorted(statistik.items())))
    print("fields with more than two decimals (values):",
          ", ".join("%s %d" % kv for kv in felder.most_common()) or "none")
    print("differences:", fehler)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
