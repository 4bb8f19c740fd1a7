"""What the test print server made of a print job.

The test command starts a private CUPS server (scripts/yazici.sh) whose queue turns every
job into a PDF with cups-pdf, in the job owner's PDF folder. A test lists that folder's PDFs
before printing, prints through the designer, waits here for the new file and compares its
pages with the exported PDF as images: cups-pdf re-renders the job and draws its text with
bitmap fonts, so the text of the two files differs while what is on paper is the same.
Images are (width, height, bytes) of 8-bit grey pixels, one byte a pixel, row after row.
"""

import os
import re
import shutil
import subprocess
import time


def yazici_var():
    """Why the printing tests cannot run here, or None when they can."""
    sunucu = os.environ.get("CUPS_SERVER")
    yazici = os.environ.get("DILEKCE_TEST_YAZICI")
    if not sunucu or not yazici:
        return "no CUPS_SERVER / DILEKCE_TEST_YAZICI (the test command starts a print server)"
    if not os.environ.get("DILEKCE_TEST_PDF_KLASORU"):
        return "no DILEKCE_TEST_PDF_KLASORU"
    for komut in ("lpstat", "pdfinfo", "pdftoppm"):
        if not shutil.which(komut):
            return komut + " is not installed"
    try:
        sonuc = subprocess.run(["lpstat", "-h", sunucu, "-p", yazici],
                               capture_output=True, text=True, timeout=10)
    except subprocess.TimeoutExpired:
        return "lpstat got no answer from " + sunucu
    if sonuc.returncode != 0:
        return "lpstat cannot see %s on %s: %s" % (yazici, sunucu, sonuc.stderr.strip())
    return None


def pdf_dosyalari():
    """The PDFs now in the folder where cups-pdf puts this user's jobs: a set of (path,
    modification time in ns). cups-pdf writes over a file of the same name (job numbers start
    at 1 on every new server), so a file is new when its path or its time is new."""
    dosyalar = set()
    try:
        girdiler = list(os.scandir(os.environ["DILEKCE_TEST_PDF_KLASORU"]))
    except FileNotFoundError:
        return dosyalar
    for girdi in girdiler:
        if girdi.name.lower().endswith(".pdf"):
            try:
                dosyalar.add((girdi.path, girdi.stat().st_mtime_ns))
            except FileNotFoundError:
                pass
    return dosyalar


def _tamam_mi(yol):
    """Whether the file ends as a finished PDF does."""
    try:
        with open(yol, "rb") as f:
            f.seek(0, os.SEEK_END)
            f.seek(max(0, f.tell() - 1024))
            return b"%%EOF" in f.read()
    except FileNotFoundError:
        return False


def _kuyruk_durumu():
    sunucu = os.environ.get("CUPS_SERVER", "")
    parcalar = []
    for arguman in (["-o"], ["-p", os.environ.get("DILEKCE_TEST_YAZICI", "")]):
        sonuc = subprocess.run(["lpstat", "-h", sunucu, *arguman],
                               capture_output=True, text=True, timeout=10)
        parcalar.append("lpstat %s:\n%s%s" % (" ".join(arguman), sonuc.stdout, sonuc.stderr))
    kayitlar = [os.path.join(os.environ.get("DILEKCE_TEST_YAZICI_KLASORU", ""), "log", "error_log"),
                # cups-pdf's own, readable by root only.
                "/var/log/cups/cups-pdf-%s_log" % os.environ.get("DILEKCE_TEST_YAZICI", "")]
    for kayit in kayitlar:
        if os.access(kayit, os.R_OK):
            with open(kayit, errors="replace") as f:
                parcalar.append("%s:\n%s" % (kayit, "".join(f.readlines()[-30:])))
    return "\n".join(parcalar)


def cikti_bekle(onceki_dosyalar, sure=60, durgun=0.3, ad_iceren=None):
    """The path of the first finished PDF that is not among onceki_dosyalar (what
    pdf_dosyalari gave before printing) and, when ad_iceren is given, whose name contains it:
    the file is named after the job's title, the document name, so tests that print at the
    same time tell their outputs apart by plain ASCII document names.

    A file counts as finished when it ends with %%EOF and neither its size nor its time has
    changed for durgun seconds. Raises AssertionError with the queue's state when none comes
    in sure seconds.
    """
    bitis = time.monotonic() + sure
    onceki = set(onceki_dosyalar)
    goruldu = {}  # path -> ((size, time), when that state was first seen)
    while True:
        simdi = time.monotonic()
        adaylar = []
        for yol, zaman in pdf_dosyalari() - onceki:
            if ad_iceren and ad_iceren not in os.path.basename(yol):
                continue
            try:
                durum = (os.stat(yol).st_size, zaman)
            except FileNotFoundError:
                continue
            onceki_durum, ilk = goruldu.get(yol, (None, simdi))
            if onceki_durum != durum:
                goruldu[yol] = (durum, simdi)
            elif durum[0] > 0 and simdi - ilk >= durgun and _tamam_mi(yol):
                adaylar.append((zaman, yol))
        if adaylar:
            return min(adaylar)[1]
        if simdi > bitis:
            raise AssertionError("no printed PDF appeared in %s within %s s (unfinished: %s)\n%s"
                                 % (os.environ.get("DILEKCE_TEST_PDF_KLASORU"), sure,
                                    sorted(goruldu) or "none", _kuyruk_durumu()))
        time.sleep(0.05)


def sayfa_bilgisi(pdf):
    """The size of every page in points as it is shown, its rotation applied:
    [(width, height), ...]."""
    cikti = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    sayi = int(re.search(r"^Pages:\s+(\d+)", cikti, re.M).group(1))
    cikti = subprocess.run(["pdfinfo", "-f", "1", "-l", str(sayi), pdf],
                           capture_output=True, text=True, check=True).stdout
    boyutlar = re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", cikti, re.M)
    donmeler = re.findall(r"^Page\s+\d+ rot:\s+(\d+)", cikti, re.M)
    return [(float(y), float(g)) if int(d) % 180 else (float(g), float(y))
            for (g, y), d in zip(boyutlar, donmeler)]


def raster(pdf, dpi, sayfa=1):
    """Page sayfa (from 1) as a grey image at dpi: (width, height, bytes)."""
    veri = subprocess.run(["pdftoppm", "-gray", "-r", str(dpi), "-f", str(sayfa), "-l", str(sayfa),
                           pdf], capture_output=True, check=True).stdout
    # P5, width, height and the largest value, separated by white space (comments allowed),
    # then one white space character and the pixels.
    alanlar = []
    i = 0
    while len(alanlar) < 4:
        while veri[i:i + 1].isspace():
            i += 1
        if veri[i:i + 1] == b"#":
            i = veri.index(b"\n", i)
            continue
        j = i
        while not veri[j:j + 1].isspace():
            j += 1
        alanlar.append(veri[i:j])
        i = j
    if alanlar[0] != b"P5" or int(alanlar[3]) > 255:
        raise ValueError("pdftoppm gave no 8-bit PGM for %s page %s" % (pdf, sayfa))
    genislik, yukseklik = int(alanlar[1]), int(alanlar[2])
    pikseller = veri[i + 1:i + 1 + genislik * yukseklik]
    if len(pikseller) != genislik * yukseklik:
        raise ValueError("short PGM from pdftoppm for %s page %s" % (pdf, sayfa))
    return genislik, yukseklik, pikseller


def _koyu_tablosu(esik):
    return bytes(1 if d < esik else 0 for d in range(256))


def _maske(goruntu, genislik, yukseklik, esik):
    """The image widened to genislik x yukseklik with white, one byte a pixel, 1 where dark,
    as one integer: pixel (x, y) is byte y * genislik + x counted from the most significant."""
    g, y, pikseller = goruntu
    koyu = pikseller.translate(_koyu_tablosu(esik))
    if g != genislik:
        bosluk = bytes(genislik - g)
        koyu = b"".join(koyu[s * g:(s + 1) * g] + bosluk for s in range(y))
    koyu += bytes((yukseklik - y) * genislik)
    return int.from_bytes(koyu, "big")


def _genislet(maske, genislik, yukseklik, tolerans):
    """Every dark pixel spread to the square of side 2 * tolerans + 1 around it."""
    n = genislik * yukseklik
    sonuc = maske
    for k in range(1, tolerans + 1):
        # Moving by k pixels sideways must not carry a row's end into the next row.
        sol = int.from_bytes((bytes(k) + b"\x01" * (genislik - k)) * yukseklik, "big")
        sag = int.from_bytes((b"\x01" * (genislik - k) + bytes(k)) * yukseklik, "big")
        sonuc |= ((maske << 8 * k) & sag) | ((maske >> 8 * k) & sol)
    yatay = sonuc
    tum = (1 << 8 * n) - 1
    for k in range(1, tolerans + 1):
        sonuc |= ((yatay << 8 * k * genislik) & tum) | (yatay >> 8 * k * genislik)
    return sonuc


def ayni_goruntu(a, b, esik=128, tolerans=1):
    """Whether two images show the same: sizes within a pixel, and every pixel darker than
    esik in either has a dark pixel in the other at most tolerans pixels away in x and in y.
    Returns (bool, description)."""
    if abs(a[0] - b[0]) > 1 or abs(a[1] - b[1]) > 1:
        return False, "sizes differ: %dx%d and %dx%d" % (a[0], a[1], b[0], b[1])
    genislik, yukseklik = max(a[0], b[0]), max(a[1], b[1])
    ma = _maske(a, genislik, yukseklik, esik)
    mb = _maske(b, genislik, yukseklik, esik)
    hatalar = []
    for ad, m, diger in (("first", ma, mb), ("second", mb, ma)):
        fark = m & ~_genislet(diger, genislik, yukseklik, tolerans)
        if fark:
            sayi = fark.bit_count()
            ilk = fark.to_bytes(genislik * yukseklik, "big").index(1)
            hatalar.append("%d dark pixels of the %s image have none in the other within %d px, "
                           "the first at (%d, %d)" % (sayi, ad, tolerans, ilk % genislik,
                                                       ilk // genislik))
    if hatalar:
        return False, "; ".join(hatalar)
    return True, "same within %d px (%dx%d, %d dark pixels)" % (
        tolerans, genislik, yukseklik, ma.bit_count())


def koyu_kutu(goruntu, bolge=None, esik=128):
    """The box (x0, y0, x1, y1) of the pixels darker than esik, ends exclusive, within bolge
    (x0, y0, x1, y1) when given, else the whole image; None when there is none. At dpi, a
    box edge at x pixels is x * 25.4 / dpi millimetres from the page's left edge."""
    genislik, yukseklik, pikseller = goruntu
    bx0, by0, bx1, by1 = bolge or (0, 0, genislik, yukseklik)
    bx0, by0 = max(0, bx0), max(0, by0)
    bx1, by1 = min(genislik, bx1), min(yukseklik, by1)
    tablo = _koyu_tablosu(esik)
    x0 = y0 = x1 = y1 = None
    for y in range(by0, by1):
        satir = pikseller[y * genislik + bx0:y * genislik + bx1].translate(tablo)
        sol = satir.find(1)
        if sol < 0:
            continue
        sag = satir.rfind(1)
        if y0 is None:
            y0, x0, x1 = y, sol, sag
        else:
            x0, x1 = min(x0, sol), max(x1, sag)
        y1 = y
    if y0 is None:
        return None
    return bx0 + x0, y0, bx0 + x1 + 1, y1 + 1
