#!/usr/bin/env python3
"""Deterministic batch inputs for slda-calc.

    batch_cases.py SLDA_CALC OUTDIR [--count N] [--seed S] [--full N]

writes OUTDIR/berechnung.jsonl (calculation objects: partial records of every kind of
calculation, full records, malformed lines), OUTDIR/lohnsteuer.jsonl and OUTDIR/spouse.jsonl,
and with --full N OUTDIR/voll.jsonl: N lines that give every record field (the throughput
input). SLDA_CALC is run to learn the fields of a fresh record and to compute the records that
the full lines feed back; the values are rounded to six decimals, so any build of slda-calc
gives the same files.
"""
import argparse
import json
import random
import subprocess
import sys
from pathlib import Path

WEST_1995 = {
    "number": 1, "name": "Baden Württemberg", "east": 0, "flat_wage_tax": 15,
    "flat_church_tax": 7, "church_tax": 8, "pension_ceiling": 93600, "low_earner_limit": 580,
    "pension_rate": 18.6, "unemployment_rate": 6.5, "care_rate": 1.0,
    "care_employer_share": 50, "car_per_km": 0.52, "car_per_distance_km": 0.70,
    "chamber_rule": 0, "church_min_per_day": 0, "church_min_rule": "A"}
EAST_1995 = dict(WEST_1995, number=13, name="Sachsen", east=1, church_tax=9,
                 pension_ceiling=76800, low_earner_limit=470, church_min_per_day=0.1,
                 church_min_rule="C", chamber_rule=2)
WEST_1994 = {"number": 1, "church_tax": 8, "pension_ceiling": 91200, "low_earner_limit": 560,
             "pension_rate": 19.2, "unemployment_rate": 6.5, "church_min_rule": "A"}
TEXTE = ["", "Kost", "Logis", "Überstunden", "Prämie", "Vorschuß", "€ Œ ß", "Zuschlag 25%",
         "Tab\there", "Zitat \"x\"", "Rück\\weg", "x" * 48]


def betrag(r, hoch=9000.0):
    art = r.random()
    if art < 0.6:
        return round(r.uniform(0, hoch), 2)
    if art < 0.8:
        return float(r.randint(0, int(hoch)))
    if art < 0.9:
        return 0.0
    return r.choice([0.01, 0.005, -5.0, 1e15, 123456.789, 1 / 3, 580.0, 581.0, 7800.0])


def state(r, basis):
    land = dict(basis)
    if r.random() < 0.3:
        land["church_tax"] = r.choice([8, 9])
        land["chamber_rule"] = r.randint(0, 2)
        land["church_min_rule"] = r.choice(["A", "B", "C", "D", " ", "X"])
        land["church_min_per_day"] = r.choice([0, 0.1, 0.2])
        land["care_rate"] = r.choice([0, 1.0, 1.7])
    if r.random() < 0.1:
        del land[r.choice(sorted(land))]
    return land


def liste(r, anzahl):
    return {"bVorhanden": 1, "dBetrag": [betrag(r, 400) for _ in range(anzahl)],
            "szText": [r.choice(TEXTE) for _ in range(anzahl)]}


def einmalzahlung(r, maerz):
    ez = {"bVorhanden": 1, "szArt": r.choice(TEXTE[:6]), "dBetrag": betrag(r, 6000),
          "dJahresbrutto": betrag(r, 80000), "lArt": r.randint(1, 3),
          "lTagePV": r.choice([0, 30, 360])}
    for zweig in ("KV", "RV", "AV", "PV"):
        if r.random() < 0.7:
            ez["nPflicht" + zweig] = r.randint(0, 1)
    if maerz:
        ez.update(bMaerzklausel=1, lTageKV=360, lTageRV=360, lTageAV=360,
                  dEntgeltKV=betrag(r, 90000), dEntgeltRV=betrag(r, 90000),
                  dEntgeltAV=betrag(r, 90000), dKVSatzVorjahr=r.choice([12, 13, 13.4]))
    return ez


def teilrecord(r):
    """A record that names what a request usually sets, in one of the kinds of calculation."""
    rec = {"m_dBrutto": betrag(r, 12000)}
    wahl = {
        "m_nBerechnungsart": lambda: r.choice([0, 1, 1, 1, 2]),
        "m_lMonat": lambda: r.choice(list(range(1, 13)) + [0, 13]),
        "m_lJahr": lambda: r.choice([1995] * 8 + [1994, 1996]),
        "m_cZeitraum": lambda: r.choice([1, 1, 1, 2, 3, 4, 0, 5]),
        "m_lTage": lambda: r.randint(0, 31),
        "m_cSteuerklasse": lambda: r.choice([1, 2, 3, 4, 5, 6, 0, 7]),
        "m_nKirche": lambda: r.randint(0, 1),
        "m_nZusatztabelle": lambda: r.randint(0, 1),
        "m_nBesondereTabelle": lambda: r.randint(0, 1),
        "m_dAuszahlung": lambda: betrag(r, 6000),
        "m_nKV": lambda: r.randint(0, 2),
        "m_nRV": lambda: r.randint(0, 2),
        "m_nAV": lambda: r.randint(0, 2),
        "m_nPV": lambda: r.randint(0, 2),
        "m_dKVSatz": lambda: r.choice([11.5, 12.0, 13.4, 14.2]),
        "m_dKinderfreibetraege": lambda: r.choice([0, 0.5, 1, 1.5, 2, 3]),
        "m_dJahresfreibetrag": lambda: r.choice([0, 1200, 3600.5]),
        "m_lFreibetragAb": lambda: r.randint(1, 12),
        "m_nKammer": lambda: r.randint(0, 2),
        "m_nBundesland": lambda: r.randint(1, 16),
        "m_nU1": lambda: r.randint(0, 1),
        "m_nU2": lambda: r.randint(0, 1),
        "m_nFahrten": lambda: r.choice([0, 180, 220]),
        "m_dKVZuschuss": lambda: betrag(r, 400),
        "m_dKVAbzug": lambda: betrag(r, 600),
        "m_dPVZuschuss": lambda: betrag(r, 50),
        "m_dSachbezugAbzug": lambda: betrag(r, 300),
        "m_dSonstigeAbzuege": lambda: betrag(r, 300),
    }
    for name in r.sample(sorted(wahl), r.randint(0, 10)):
        rec[name] = wahl[name]()
    bloecke = {
        "m_VWL": lambda: {"bVorhanden": 1, "dZuschuss": betrag(r, 52),
                          "dSparbetrag": betrag(r, 78)},
        "m_GWV": lambda: liste(r, 3),
        "m_StfrBezuege": lambda: liste(r, 3),
        "m_StfrAbzuege": lambda: liste(r, 3),
        "m_Dienstwagen": lambda: {"bVorhanden": 1, "dListenpreis": betrag(r, 80000),
                                  "dZubehoer": betrag(r, 5000), "nEntfernung": r.randint(0, 60),
                                  "bPauschal": r.randint(0, 1)},
        "m_DV": lambda: {"bVorhanden": 1, "dBetrag": betrag(r, 300), "nArt": r.randint(1, 3),
                         "bArbeitgeber": r.randint(0, 1), "dKiStSatz": r.choice([7.0, 6.5])},
        "m_Fahrgeld": lambda: {"bVorhanden": 1, "dBetrag": betrag(r, 200),
                               "nArt": r.randint(0, 2)},
        "m_MehrereBruttos": lambda: dict(liste(r, 5), dSumme=betrag(r)),
        "m_EZ": lambda: einmalzahlung(r, r.random() < 0.4),
    }
    for name in r.sample(sorted(bloecke), r.randint(0, 4)):
        rec[name] = bloecke[name]()
    return rec


def berechnungsobjekt(r, record):
    objekt = {"record": record}
    maerz = record.get("m_EZ", {}).get("bMaerzklausel") == 1
    basis = r.choice([WEST_1995, WEST_1995, EAST_1995])
    if r.random() < 0.97:
        objekt["state"] = state(r, basis)
    if maerz or r.random() < 0.2:
        if r.random() < 0.9:
            objekt["state_previous_year"] = state(r, WEST_1994)
    wahl = r.random()
    if wahl < 0.6:
        objekt["company"] = {"u1_rate": r.choice([1.8, 2.1]), "u2_rate": r.choice([0.2, 0.15]),
                             "levy_ceiling": r.randint(0, 1)}
    elif wahl < 0.7:
        objekt["company"] = None
    return objekt


def lohnsteuer(r):
    objekt = {"pay": betrag(r, 15000), "period_kind": r.choice([1, 1, 2, 3, 4, 0, 5]),
              "tax_class": r.choice([1, 2, 3, 4, 5, 6, 0]), "special_table": r.randint(0, 1),
              "children": r.choice([0.0, 0.5, 1.0, 2.0, 3.5]),
              "period_allowance": r.choice([0.0, 10000.0, 123456.0]),
              "church_base_wanted": r.randint(0, 1), "additional_table": r.randint(0, 1)}
    if r.random() < 0.7:
        objekt["year"] = r.choice([1995] * 6 + [1994, 1996])
    return objekt


def spouse(r):
    objekt = {"period_kind": r.choice([1, 1, 2, 3, 4, 0]),
              "children": r.choice([0.0, 1.0, 2.5]),
              "income_husband": betrag(r, 12000), "income_wife": betrag(r, 12000),
              "special_husband": r.randint(0, 1), "special_wife": r.randint(0, 1),
              "additional_husband": r.randint(0, 1), "additional_wife": r.randint(0, 1),
              "allowance_husband": r.choice([0.0, 500.0]),
              "allowance_wife": r.choice([0.0, 300.0])}
    if r.random() < 0.7:
        objekt["year"] = r.choice([1995] * 6 + [1994, 1996])
    return objekt


# Pieces that the mutations splice into a line: number forms, literals, escapes, bytes that
# are not UTF-8, a BOM, zero bytes and names of every length.
EINSCHUEBE = [
    b"01", b"-", b"-0", b"-0.0", b"1.", b".5", b"+1", b"1e", b"1e+", b"1E5", b"1.5e-3", b"0x10",
    b"1e400", b"-1e400", b"1e-400", b"5e-324", b"18446744073709551615", b"18446744073709551616",
    b"-9223372036854775808", b"-9223372036854775809", b"1" * 400, b"NaN", b"Infinity", b"tru",
    b"nul", b"falsey", b"true", b"null", b"[]", b"{}", b"[1, 2, 3]", b'"\\u00e4"',
    b'"\\ud83d\\ude00"', b'"\\ud800"', b'"\\udc00x"', b'"\\u12"', b'"\\x"', b'"\\/"',
    b'"\\u0000"', b'"\t"', b'"\x7f"', b'"\xc3\x28"', b'"\xe0\x80\x80"', b'"\xed\xa0\x80"',
    b'"\xf4\x90\x80\x80"', b'"\xc0\xaf"', b'"\xff"', b'"\xc3"', b'"\xc3\xa4"',
    b"\xef\xbb\xbf", b"\xef\xbb", b"\x00", b" ", b"\r", b",", b":", b"}", b"]", b"{", b"[", b'"',
    b"\\", b"//", b"/* */",
]


def mutieren(r, zeile):
    """The text of a line changed by one mutation; returns bytes (some are not UTF-8)."""
    text = zeile.encode()
    art = r.randrange(10)
    pos = r.randrange(len(text) + 1)
    if art == 0:
        return text[:pos]
    if art == 1:
        return text[:pos] + text[pos + 1:]
    if art == 2:
        return text[:pos] + r.choice(EINSCHUEBE) + text[pos:]
    if art == 3:
        # Replace one value: the text after a colon up to the next separator.
        doppelpunkte = [i for i, b in enumerate(text) if b == ord(":")]
        if doppelpunkte:
            i = r.choice(doppelpunkte) + 1
            ende = i + 1
            while ende < len(text) and text[ende] not in b",}]":
                ende += 1
            return text[:i] + b" " + r.choice(EINSCHUEBE) + text[ende:]
    if art == 4:
        # Rename one key: a typo, a name of any length or with characters outside ASCII.
        schluessel = [i for i in range(len(text) - 2) if text[i:i + 2] == b'"m']
        if schluessel:
            i = r.choice(schluessel) + 1
            name = r.choice([b"m_dBrutoo", b"x" * r.randint(60, 70), "ä".encode() * 65,
                             b"m_EZGespeichert", b"m_Abrechnung", b"", b"u3_rate"])
            ende = text.index(b'"', i)
            return text[:i] + name + text[ende:]
    if art == 5:
        # The same key twice.
        objekt = json.loads(zeile)
        if objekt.get("record"):
            name = r.choice(sorted(objekt["record"]))
            wert = json.dumps(objekt["record"][name], ensure_ascii=False)
            return text.replace(b'"record": {', ('"record": {"%s": %s, ' % (name, wert)).encode(),
                                1)
    if art == 6:
        return b"\xef\xbb\xbf" + text + r.choice([b"", b"\r", b" \t", b" x", b" {}"])
    if art == 7:
        # A wrong type for one value.
        objekt = json.loads(zeile)
        rec = objekt.get("record") or objekt
        name = r.choice(sorted(rec))
        rec[name] = r.choice(["3000", True, None, [], {}, 1.5, -1, 70000, 2 ** 31, "ab", "Ł"])
        return json.dumps(objekt, ensure_ascii=False).encode()
    if art == 8:
        return text.replace(b": ", b":", r.randint(0, 5)).replace(b", ", b",\t", 3)
    return text[:pos] + b"\x00" + text[pos:]


def kanten():
    """Every piece in the places where a reader can go wrong: as a number, as a text, as a
    name, alone, before and after a whole object."""
    rahmen = [b'{"record": {"m_lJahr": 1996, "m_dBrutto": %s}, "state": {}}',
              b'{"record": {"m_lJahr": 1996, "m_EZ": {"szArt": %s}}, "state": {}}',
              b'{"record": {"m_lJahr": 1996, "m_GWV": {"dBetrag": [1, %s, 3]}}, "state": {}}',
              b'{"state": {"name": %s}, "record": {"m_lJahr": 1996}}',
              b'{"record": {"m_lJahr": 1996, "m_dBrutto" %s: 1}, "state": {}}',
              b'{"record": {"m_lJahr": 1996}, "state": {}}%s',
              b'%s{"record": {"m_lJahr": 1996}, "state": {}}', b"%s"]
    return [r % e for r in rahmen for e in EINSCHUEBE if e.strip() or r != b"%s"]


def zeile(objekt):
    return json.dumps(objekt, ensure_ascii=False)


def auf6(wert):
    if isinstance(wert, float):
        return round(wert, 6)
    if isinstance(wert, list):
        return [auf6(w) for w in wert]
    if isinstance(wert, dict):
        return {k: auf6(w) for k, w in wert.items()}
    return wert


def volle_records(calc, objekte, nur_berechnete=False):
    """The computed records of objekte, every field named (the statement totals left out);
    with nur_berechnete only those that the engine computed (code 0)."""
    eingabe = "".join(zeile(o) + "\n" for o in objekte)
    lauf = subprocess.run([calc, "--batch"], input=eingabe.encode(), capture_output=True,
                          check=False)
    records = []
    for objekt, ergebnis in zip(objekte, lauf.stdout.decode().splitlines()):
        antwort = json.loads(ergebnis)
        record = antwort.get("record")
        if record is None or (nur_berechnete and antwort["code"] != 0):
            continue
        record.pop("m_Abrechnung")
        records.append(dict(objekt, record=auf6(record)))
    return records


def schreiben(pfad, zeilen):
    with open(pfad, "wb") as datei:
        for z in zeilen:
            datei.write((z.encode() if isinstance(z, str) else z) + b"\n")


def main():
    argumente = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumente.add_argument("calc")
    argumente.add_argument("ziel")
    argumente.add_argument("--count", type=int, default=3000)
    argumente.add_argument("--seed", type=int, default=1995)
    argumente.add_argument("--full", type=int, default=0)
    a = argumente.parse_args()
    r = random.Random(a.seed)
    ziel = Path(a.ziel)
    ziel.mkdir(parents=True, exist_ok=True)

    gueltig = [berechnungsobjekt(r, teilrecord(r)) for _ in range(a.count // 2)]
    voll = volle_records(a.calc, gueltig[: a.count // 6])
    zeilen = [zeile(o) for o in gueltig]
    zeilen += [zeile(o) for o in voll]
    basis = [zeile(o) for o in gueltig[: max(1, a.count // 10)]]
    while len(zeilen) < a.count:
        zeilen.append(mutieren(r, r.choice(basis)))
    r.shuffle(zeilen)
    schreiben(ziel / "berechnung.jsonl", kanten() + zeilen)

    for name, erzeuger in (("lohnsteuer", lohnsteuer), ("spouse", spouse)):
        objekte = [zeile(erzeuger(r)) for _ in range(a.count // 6)]
        objekte += [mutieren(r, r.choice(objekte)) for _ in range(a.count // 12)]
        schreiben(ziel / (name + ".jsonl"), objekte)

    if a.full:
        muster = volle_records(a.calc, [berechnungsobjekt(r, teilrecord(r)) for _ in range(400)],
                               nur_berechnete=True)
        muster = [m for m in muster if "state" in m]
        schreiben(ziel / "voll.jsonl", [zeile(r.choice(muster)) for _ in range(a.full)])
    return 0


if __name__ == "__main__":
    sys.exit(main())
