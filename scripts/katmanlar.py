#!/usr/bin/env python3
"""Lists which folder includes which, and fails when a folder includes one above it.

The folders form layers, the lowest first. A folder may include only folders of lower
layers; the programs beside the designer use the engine and the connection only; the
tests, benchmarks and fuzz targets use anything (the benchmarks share the tests' support)
and are used by nothing else. With that
order there can be no cycle; a cycle is still reported as such, should the order be
loosened one day.

    python3 scripts/katmanlar.py [PROJECT_FOLDER]
"""

import os
import re
import sys

# Lowest first.
KATMANLAR = [
    "engine",      # the report engine, no widgets
    "components",  # message box component, the platform seam
    "app",         # configuration record, connection, errors, the session's state
    "settings",    # recent files, options dialog
    "content",     # content editor, field name and picture dialogs
    "storage",     # document lifecycle, database templates, browser, recovery
    "canvas",      # frmEdit
    "dialogs",     # pages dialog, layout dialog
    "mainwindow",  # frmMain, the preview
    "main",        # the designer's start-up
]
# Folders outside the order, with what they may include.
YANDAKILER = {
    "tools": {"engine", "app", "tools"},
}
KULLANICILAR = {"tests", "bench", "fuzz"}

# "folder/..." and <folder/...> alike: either reaches the folder.
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([A-Za-z0-9_-]+)/', re.M)


def kenarlar(kok):
    """{(folder, included folder): [file, ...]} over the project's sources."""
    sonuc = {}
    for klasor in sorted(os.listdir(kok)):
        yol = os.path.join(kok, klasor)
        if not os.path.isdir(yol) or klasor.startswith(".") or klasor.startswith("build"):
            continue
        for dizin, _, dosyalar in os.walk(yol):
            for ad in dosyalar:
                if not ad.endswith((".h", ".cpp")):
                    continue
                dosya = os.path.join(dizin, ad)
                with open(dosya, encoding="utf-8") as f:
                    for hedef in INCLUDE.findall(f.read()):
                        if hedef != klasor and os.path.isdir(os.path.join(kok, hedef)):
                            sonuc.setdefault((klasor, hedef), []).append(os.path.relpath(dosya, kok))
    return sonuc


def izinli(klasor, hedef):
    if klasor in KULLANICILAR:
        return True  # (a cycle among them is still reported)
    if klasor in YANDAKILER:
        return hedef in YANDAKILER[klasor]
    if klasor in KATMANLAR and hedef in KATMANLAR:
        return KATMANLAR.index(hedef) < KATMANLAR.index(klasor)
    return False


def donguler(kenar_listesi):
    """The cycles of the folder graph, each once, as lists of folders."""
    komsular = {}
    for a, b in kenar_listesi:
        komsular.setdefault(a, set()).add(b)
    bulunan, sonuc = set(), []

    def ara(yol, dugum):
        for sonraki in sorted(komsular.get(dugum, ())):
            if sonraki == yol[0]:
                dongu = tuple(yol)
                anahtar = frozenset(dongu)
                if anahtar not in bulunan:
                    bulunan.add(anahtar)
                    sonuc.append(list(dongu) + [yol[0]])
            elif sonraki not in yol and sonraki > yol[0]:
                ara(yol + [sonraki], sonraki)

    for bas in sorted(komsular):
        ara([bas], bas)
    return sonuc


def main():
    kok = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), ".."))
    graf = kenarlar(kok)
    bilinen = set(KATMANLAR) | set(YANDAKILER) | KULLANICILAR
    hatalar = []
    for klasor in sorted({a for a, _ in graf}):
        hedefler = sorted(b for a, b in graf if a == klasor)
        print(f"{klasor} -> {' '.join(hedefler)}")
        if klasor not in bilinen:
            hatalar.append(f"{klasor}: katman sırasında yok (scripts/katmanlar.py)")
    for (a, b), dosyalar in sorted(graf.items()):
        if not izinli(a, b):
            hatalar.append(f"{a} -> {b} izinli değil: " + ", ".join(sorted(dosyalar)[:3]))
    for dongu in donguler(graf):
        hatalar.append("döngü: " + " -> ".join(dongu))
    for hata in hatalar:
        print("HATA " + hata)
    return 1 if hatalar else 0


if __name__ == "__main__":
    sys.exit(main())
