"""Driving the real designer on an X display, as a person does.

The program runs on the test command's Xvfb server with a window manager. Input is real X
input (xdotool, through XTEST): key presses with the server's own key repeat, clicks,
double clicks, drags. Controls are found, and what a window shows is read, through the
accessibility bus (AT-SPI), as a screen reader reads them. Results are checked through what
a user or another program can see: saved template files, database rows, the settings file,
window titles, dialog texts, whether the process still runs. What the programs write to
their standard error goes into the test log, and a sanitizer's report there fails the test.
"""

import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

import pyatspi

DILEKCE = os.environ.get("DILEKCE_BIN", "")
AYAR = os.environ.get("DILEKCE_AYAR_BIN", "")
ZORUNLU = os.environ.get("DILEKCE_EKRAN_ZORUNLU") == "1"

# Page pixels of a field on screen: the canvas accessible's extents plus the page point.
SAYFA = "Sayfa"


# How AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer open or close a report.
_TEMIZLEYICI = re.compile(r"ERROR: \w*Sanitizer|SUMMARY: \w*Sanitizer|\w*Sanitizer:DEADLYSIGNAL|"
                          r"\w*Sanitizer CHECK failed|runtime error:")


def temizleyici_raporu(metin):
    """The lines of a sanitizer report in a program's standard error; empty when none."""
    return [satir for satir in metin.splitlines() if _TEMIZLEYICI.search(satir)]


def ekran_var():
    """Why the real-display tests cannot run here, or None when they can."""
    if not DILEKCE or not os.path.exists(DILEKCE):
        return "DILEKCE_BIN does not name the designer"
    if not os.environ.get("DISPLAY"):
        return "no X display (the README's test command starts one)"
    if not shutil.which("xdotool"):
        return "xdotool is not installed"
    return None


def xdotool(*arguman):
    subprocess.run(["xdotool", *map(str, arguman)], check=True)


def bekle(kosul, sure=10.0, aralik=0.05, aciklama="koşul"):
    """Polls until the condition gives a true value, and returns it."""
    son = time.monotonic() + sure
    while True:
        try:
            deger = kosul()
        except Exception:  # an accessible that went away meanwhile
            deger = None
        if deger:
            return deger
        if time.monotonic() > son:
            raise AssertionError(f"{aciklama}: {sure} s içinde gerçekleşmedi")
        time.sleep(aralik)


def durumda(erisilebilir, durum):
    try:
        return erisilebilir.getState().contains(durum)
    except Exception:
        return False


def gorunur(erisilebilir):
    return durumda(erisilebilir, pyatspi.STATE_SHOWING)


def kapsam(erisilebilir):
    e = erisilebilir.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def merkez(erisilebilir):
    x, y, g, h = kapsam(erisilebilir)
    return x + g // 2, y + h // 2


def metni(erisilebilir):
    """The text a control shows: a text box's contents, otherwise its name."""
    try:
        t = erisilebilir.queryText()
        return t.getText(0, -1)
    except NotImplementedError:
        return erisilebilir.name
    except Exception:
        return erisilebilir.name


# Roles whose children are many list entries: searched only when asked for.
_KALABALIK = {pyatspi.ROLE_LIST, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE,
              pyatspi.ROLE_COMBO_BOX}


def ara(kok, kosul, icine=False, hepsi=False):
    """Breadth-first search under an accessible; lists, trees and tables are entered only
    with `icine`."""
    bulunan = []
    kuyruk = [kok]
    while kuyruk:
        a = kuyruk.pop(0)
        try:
            if a is not kok and kosul(a):
                if not hepsi:
                    return a
                bulunan.append(a)
            if a is not kok and not icine and a.getRole() in _KALABALIK:
                continue
            kuyruk.extend(a[i] for i in range(a.childCount))
        except Exception:
            continue
    return bulunan if hepsi else None


def adli(ad, rol=None, sadece_gorunur=True):
    """By name, or by description where the name is the control's value (list boxes)."""
    def kosul(a):
        if a.name != ad and (not ad or a.description != ad):
            return False
        if rol is not None and a.getRole() != rol:
            return False
        return not sadece_gorunur or gorunur(a)
    return kosul


class Oturum:
    """One run of the designer from a fresh HOME, settings folder and windir."""

    def __init__(self, test, veritabani="sqlite", pg=None):
        self.test = test
        self.klasor = tempfile.mkdtemp(prefix="dilekce-ekran-")
        self.ev = os.path.join(self.klasor, "ev")
        self.win = os.path.join(self.klasor, "win")
        for k in (self.ev, self.win):
            os.makedirs(k)
        self.ortam = dict(os.environ)
        self.ortam.update({
            "HOME": self.ev,
            "XDG_CONFIG_HOME": os.path.join(self.ev, ".config"),
            "XDG_DATA_HOME": os.path.join(self.ev, ".local", "share"),
            "XDG_STATE_HOME": os.path.join(self.ev, ".local", "state"),
            "XDG_CACHE_HOME": os.path.join(self.ev, ".cache"),
            "windir": self.win,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "tr_TR.UTF-8",
        })
        for ad in ("DILEKCE_SQL_KULLANICI", "DILEKCE_SQL_SIFRE", "DILEKCE_ACCESS_SIFRE"):
            self.ortam.pop(ad, None)
        self.surec = None
        # (which process, the file of its standard error), in the order they were started.
        self.ciktilar = []
        self.vt = None
        test.addCleanup(self.bitir)
        if veritabani == "sqlite":
            self.vt = os.path.join(self.klasor, "sablonlar.db")
            self.ayar("--tip", "3", "--klasor", self.klasor + "/", "--dosya", "sablonlar",
                      "--cikti", os.path.join(self.win, "winh.stp"), "--sqlite-olustur")
        elif veritabani == "postgresql":
            sunucu, katalog, kullanici = pg
            self.ayar("--tip", "4", "--sunucu", sunucu, "--katalog", katalog,
                      "--cikti", os.path.join(self.win, "winh.stp"))
            self.ortam["DILEKCE_SQL_KULLANICI"] = kullanici
            self.ortam["DILEKCE_SQL_SIFRE"] = ""

    # ------------------------------------------------------------ the process

    def surec_baslat(self, komut, ad=None, **secenekler):
        """Starts a program with the session's environment. Its standard error goes to a file
        of its own (a pipe nobody reads would stop it once full), and its children, the
        designer started by a desktop tool, write there as well."""
        klasor = os.path.join(self.klasor, "ciktilar")
        os.makedirs(klasor, exist_ok=True)
        program = os.path.basename(komut[0])
        yol = os.path.join(klasor, f"{len(self.ciktilar) + 1}-{program}")
        with open(yol, "wb") as hata:
            surec = subprocess.Popen(komut, env=self.ortam, stdout=subprocess.DEVNULL,
                                     stderr=hata, **secenekler)
        self.ciktilar.append((f"{ad or program} (süreç {surec.pid})", yol))
        return surec

    def ayar(self, *arguman):
        """Writes the machine record with dilekce-ayar."""
        komut = [AYAR, *arguman]
        durum = self.surec_baslat(komut).wait(60)
        if durum != 0:
            raise subprocess.CalledProcessError(durum, komut)

    def baslat(self, *arguman):
        self.surec = self.surec_baslat([DILEKCE, *arguman])
        return self.ana_pencereyi_bekle()

    def hata_ciktisi(self):
        """What the last started program has written to its standard error."""
        with open(self.ciktilar[-1][1], encoding="utf-8", errors="replace") as f:
            return f.read()

    def ana_pencereyi_bekle(self):
        self.ana = bekle(lambda: self._pencere(lambda p: p.name.startswith("Dilekçe Hazırlama")),
                         sure=30, aciklama="ana pencere")
        # Maximised by the window manager before anything is done.
        bekle(lambda: kapsam(self.ana)[2] > 1000, aciklama="büyütülmüş ana pencere")
        self.bosta()
        return self

    def sablonla_baslat(self, dosya_adi, sahalar=(), **secenekler):
        """Writes a template file in the session's folder and starts the designer on it."""
        yol = self.sablon_dosyasi(os.path.join(self.klasor, dosya_adi), sahalar, **secenekler)
        self.baslat(yol)
        return yol

    def canli(self):
        return self.surec is not None and self.surec.poll() is None

    def bitir(self):
        try:
            if self.surec and self.surec.poll() is None:
                self.surec.send_signal(signal.SIGKILL)
                self.surec.wait(10)
            self.ciktilari_denetle()
        finally:
            shutil.rmtree(self.klasor, ignore_errors=True)

    def ciktilari_denetle(self):
        """Prints the standard error of every program the session started into the test log,
        and fails the test when a sanitizer reported something there."""
        raporlar = []
        for ad, yol in self.ciktilar:
            with open(yol, encoding="utf-8", errors="replace") as f:
                metin = f.read()
            if not metin.strip():
                continue
            print(f"\n----- {ad}, standart hata ({self.test.id()}) -----\n{metin.rstrip()}\n"
                  f"----- {ad} sonu -----", file=sys.stderr, flush=True)
            if satirlar := temizleyici_raporu(metin):
                raporlar.append(f"{ad}:\n" + "\n".join(satirlar))
        if raporlar:
            self.test.fail("Temizleyici raporu:\n" + "\n".join(raporlar))

    def bitmesini_bekle(self, sure=10):
        return self.surec.wait(sure)

    def ortak_veritabani(self, diger):
        """Uses another session's template database, as a second designer of the office."""
        shutil.copy(os.path.join(diger.win, "winh.stp"), os.path.join(self.win, "winh.stp"))
        self.vt = diger.vt

    def pencere_kimligi(self):
        """The X window of the main window."""
        kimlikler = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.surec.pid), "--name", "^Dilekçe Hazırlama"],
                                   capture_output=True, text=True).stdout.split()
        return kimlikler[0]

    def one_getir(self):
        """Brings the main window to the front with the keyboard focus, as a click on it."""
        xdotool("windowactivate", "--sync", self.pencere_kimligi())
        bekle(lambda: durumda(self.ana, pyatspi.STATE_ACTIVE), aciklama="etkin ana pencere")
        self.bosta()

    # ------------------------------------------------------------ windows

    def uygulama(self):
        masaustu = pyatspi.Registry.getDesktop(0)
        for i in range(masaustu.childCount):
            a = masaustu[i]
            try:
                if a is not None and a.get_process_id() == self.surec.pid:
                    return a
            except Exception:
                continue
        return None

    def _pencere(self, kosul):
        u = self.uygulama()
        if u is None:
            return None
        for i in range(u.childCount):
            p = u[i]
            try:
                if gorunur(p) and kosul(p):
                    return p
            except Exception:
                continue
        return None

    def pencereler(self):
        u = self.uygulama()
        return [u[i] for i in range(u.childCount) if gorunur(u[i])] if u else []

    def pencere(self, baslik, sure=10):
        """Waits for a shown window of the program with this title."""
        return bekle(lambda: self._pencere(lambda p: p.name == baslik), sure=sure,
                     aciklama=f'"{baslik}" penceresi')

    def pencere_yok(self, baslik, sure=10):
        bekle(lambda: self._pencere(lambda p: p.name == baslik) is None, sure=sure,
              aciklama=f'"{baslik}" penceresinin kapanması')

    def baslik(self):
        return self.ana.name

    def mesaj(self, sure=10):
        """Waits for a message box and returns (window, its text, its button names)."""
        def bul():
            for p in self.pencereler():
                if p.getRole() == pyatspi.ROLE_FRAME or p.name != "Dilekçe Hazırlama":
                    continue
                etiketler = ara(p, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name,
                                hepsi=True)
                dugmeler = ara(p, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                               gorunur(a), hepsi=True)
                if etiketler and dugmeler:
                    return p, "\n".join(e.name for e in etiketler), [d.name for d in dugmeler]
            return None
        return bekle(bul, sure=sure, aciklama="ileti kutusu")

    def mesaj_yok(self, sure=5):
        bekle(lambda: not any(p.name == "Dilekçe Hazırlama" and p.getRole() != pyatspi.ROLE_FRAME
                              for p in self.pencereler()), sure=sure,
              aciklama="ileti kutusunun kapanması")

    def cevapla(self, dugme, beklenen=None):
        """Answers the message box that is open by clicking one of its buttons."""
        pencere, metin, _ = self.mesaj()
        if beklenen is not None:
            self.test.assertEqual(metin, beklenen)
        self.tikla(self.bul(dugme, pyatspi.ROLE_PUSH_BUTTON, pencere))
        self.mesaj_yok()
        return metin

    # ------------------------------------------------------------ controls

    def bul(self, ad, rol=None, icinde=None, icine=False, sure=10):
        """A shown control by its name (or an entry of a list, tree or table, with
        `icine`, which the accessibility bus does not mark as shown)."""
        kok = icinde if icinde is not None else self.ana
        return bekle(lambda: ara(kok, adli(ad, rol, sadece_gorunur=not icine), icine=icine),
                     sure=sure, aciklama=f'"{ad}" denetimi')

    def isaretli(self, ad, icinde=None):
        return durumda(self.bul(ad, icinde=icinde), pyatspi.STATE_CHECKED)

    def etkin(self, ad, icinde=None):
        return durumda(self.bul(ad, icinde=icinde), pyatspi.STATE_ENABLED)

    def odakta(self, erisilebilir):
        return durumda(erisilebilir, pyatspi.STATE_FOCUSED)

    def sayfa(self):
        return self.bul(SAYFA)

    def sayfa_noktasi(self, x, y):
        sx, sy, _, _ = kapsam(self.sayfa())
        return sx + x, sy + y

    # ------------------------------------------------------------ input

    def bosta(self, sure=0.15):
        """A pause between input steps, as a person leaves one. No check relies on it: what
        should have happened is waited for, and what should not is checked once an answer
        that comes after it (a saved file, a later key's effect) is there."""
        time.sleep(sure)

    def git(self, x, y):
        # "--sync" waits for the pointer to move, which never happens when it is there.
        konum = subprocess.run(["xdotool", "getmouselocation", "--shell"], check=True,
                               capture_output=True, text=True).stdout
        degerler = dict(satir.split("=", 1) for satir in konum.split())
        if (int(degerler["X"]), int(degerler["Y"])) != (x, y):
            xdotool("mousemove", "--sync", x, y)

    def tikla(self, erisilebilir=None, x=None, y=None, dugme=1, cift=False):
        if erisilebilir is not None:
            x, y = merkez(erisilebilir)
        self.git(x, y)
        xdotool("click", "--repeat", 2 if cift else 1, "--delay", 80, dugme)
        self.bosta()

    def sayfada_tikla(self, x, y, dugme=1, cift=False):
        self.tikla(x=self.sayfa_noktasi(x, y)[0], y=self.sayfa_noktasi(x, y)[1], dugme=dugme,
                   cift=cift)

    def surukle(self, basla, bitir, adim=8):
        """A drag with the left button: press, moves in steps, release."""
        (x1, y1), (x2, y2) = basla, bitir
        # Arriving at the start point (the pointer shape there tells what a press does).
        self.git(x1 - 3, y1 - 3)
        self.git(x1, y1)
        time.sleep(0.05)
        xdotool("mousedown", 1)
        for i in range(1, adim + 1):
            self.git(x1 + (x2 - x1) * i // adim, y1 + (y2 - y1) * i // adim)
            time.sleep(0.02)
        xdotool("mouseup", 1)
        self.bosta()

    def sayfada_surukle(self, basla, bitir):
        self.surukle(self.sayfa_noktasi(*basla), self.sayfa_noktasi(*bitir))

    def tus(self, *tuslar, tekrar=1):
        for _ in range(tekrar):
            xdotool("key", "--delay", 40, *tuslar)
        self.bosta()

    def basili_tut(self, tus, saniye, degistirici=None):
        """Holds a key for a while: the X server's key repeat sends repeated presses."""
        if degistirici:
            xdotool("keydown", degistirici)
        xdotool("keydown", tus)
        time.sleep(saniye)
        xdotool("keyup", tus)
        if degistirici:
            xdotool("keyup", degistirici)
        self.bosta(0.5)

    def yaz(self, metin):
        xdotool("type", "--delay", 30, metin)
        self.bosta()

    # ------------------------------------------------------------ what was stored

    @staticmethod
    def jetonlar(metin):
        """The stored forms of a text with tokens: each token as "@", and the references."""
        sablon, referanslar, kalan = "", [], 0
        while True:
            p = metin.find("{", kalan)
            q = metin.find("}", p) if p >= 0 else -1
            if p < 0 or q < 0:
                break
            sablon += metin[kalan:p] + "@"
            referanslar.append({"Anahtar": metin[p + 1:q] + str(len(sablon)), "Tip": 1,
                                "Adi": metin[p + 1:q], "Yeri": len(sablon)})
            kalan = q + 1
        return sablon + metin[kalan:], referanslar

    def sablon_dosyasi(self, yol, sahalar=(), parametreler=(), sayfalar=None, kod=0,
                       ad="Deneme"):
        """Writes a template file. `sahalar` are the first page's fields (dicts: ad, tip, k as
        the corners, icerik with tokens, yazi, boy); `parametreler` (id, name) pairs;
        `sayfalar` optional (SayfaNo, width, height) triples, the fields going on the first."""
        tum = []
        for s in sahalar:
            sablon, referanslar = self.jetonlar(s.get("icerik", ""))
            tum.append({"SahaAdi": s["ad"], "SahaTipi": s["tip"], "X1": s["k"][0],
                        "Y1": s["k"][1], "X2": s["k"][2], "Y2": s["k"][3],
                        "FontName": s.get("yazi", "DejaVu Sans"),
                        "FontSize": s.get("boy", 10 if s["tip"] == 4 else 0),
                        "FontBold": False, "FontItalic": False, "FontUnderline": False,
                        "Alignment": 1, "DrawWidth": 1, "Renk": 0, "ResimAdi": "",
                        "Etiket": 0, "Gorunur": True, "Icerik": s.get("icerik", ""),
                        "SablonMetin": sablon,
                        "SahaParametreleri": referanslar if referanslar else None})
        sayfalar = sayfalar or [(1, 794, 1123)]
        belge = {"bicim": "DilekceSablonu", "surum": 1, "RaporKodu": kod,
                 "RaporAdi": ad, "Duzen": 1,
                 "Parametreler": [{"Anahtar": a, "ID": i, "Adi": a, "Deger": ""}
                                  for i, a in parametreler],
                 "Sayfalar": [{"Anahtar": "", "SayfaNo": no, "Orientation": 1 if y > g else 2,
                               "Genislik": g, "Yukseklik": y,
                               "Sahalar": tum if sira == 0 else []}
                              for sira, (no, g, y) in enumerate(sayfalar)]}
        with open(yol, "w", encoding="utf-8") as f:
            json.dump(belge, f, ensure_ascii=False)
        return yol

    @staticmethod
    def sablon_oku(yol):
        with open(yol, encoding="utf-8") as f:
            return json.load(f)

    @staticmethod
    def saha(belge, ad, sayfa=1):
        for s in belge["Sayfalar"][sayfa - 1]["Sahalar"]:
            if s["SahaAdi"] == ad:
                return s
        raise KeyError(ad)

    @staticmethod
    def koseler(saha):
        return [saha["X1"], saha["Y1"], saha["X2"], saha["Y2"]]

    def satirlar(self):
        with sqlite3.connect(self.vt) as b:
            return b.execute("select raporkodu, raporadi from tblrapor_sablon "
                             "order by raporkodu").fetchall()

    def satirdaki_sablon(self, kod):
        """The template a database row holds (zlib in Qt's form, or plain text)."""
        with sqlite3.connect(self.vt) as b:
            satir = b.execute("select sablon from tblrapor_sablon where raporkodu = ?",
                              (kod,)).fetchone()
        veri = bytes(satir[0])
        if not veri.startswith(b"{"):
            veri = zlib.decompress(veri[4:])
        return json.loads(veri.decode("utf-8"))

    def kaydet_ve_oku(self, yol):
        """Saves with Ctrl+K and reads the template file back once it has been written."""
        once = os.path.getmtime(yol)
        self.tus("ctrl+k")
        self.dosya_degisince(yol, once)
        return self.sablon_oku(yol)

    def kurtarma_klasoru(self):
        return os.path.join(self.ev, ".local", "state", "dilekce", "kurtarma")

    def kurtarma_belgesi(self):
        """The template in the designer's recovery file, or None while it has none. The file
        is two header lines and the template in the file format."""
        klasor = self.kurtarma_klasoru()
        for ad in os.listdir(klasor) if os.path.isdir(klasor) else []:
            if ad.endswith(".kurtarma"):
                with open(os.path.join(klasor, ad), "rb") as f:
                    return json.loads(f.read().split(b"\n", 2)[2].decode("utf-8"))
        return None

    def dosya_degisince(self, yol, onceki_zaman, sure=10):
        bekle(lambda: os.path.exists(yol) and os.path.getmtime(yol) != onceki_zaman, sure=sure,
              aciklama=f"{yol} yazılması")


class EkranTesti(unittest.TestCase):
    """A test on the real display; skipped (or failed, in the test command) without one."""

    def setUp(self):
        neden = ekran_var()
        if neden:
            if ZORUNLU:
                self.fail(neden)
            self.skipTest(neden)
