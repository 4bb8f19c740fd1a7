"""The preview filled with case data, with real input: the data file chosen in the real file
dialog, the record number typed into its box, and a PDF of every record saved through the
real save dialog, each petition entered in the register."""

import hashlib
import json
import os
import sqlite3
import subprocess
import zlib

import pyatspi

from ekran import EkranTesti, Oturum, bekle


def defter(vt):
    """The register's petitions, oldest first: (key, output, PDF digest, kind, values)."""
    with sqlite3.connect(vt) as db:
        satirlar = db.execute("SELECT kayit_anahtari, cikti, pdf_ozeti, tur, degerler "
                              "FROM tbldilekce_defter WHERE tur IN ('dilekce', 'iptal', "
                              "'yeniden') ORDER BY sira").fetchall()
    # The values: zlib behind a four-byte length, a JSON array of [name, value] pairs.
    return [(a, c, p, t, json.loads(zlib.decompress(d[4:]))) for a, c, p, t, d in satirlar]


def sha256(yol):
    with open(yol, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class VeriTesti(EkranTesti):

    def pdf_kaydet(self, o, pdf):
        o.tikla(o.bul("PDF Olarak Kaydet"))
        o.pencere("PDF Olarak Kaydet")
        o.tus("ctrl+a")
        o.yaz(pdf)
        o.tus("Return")
        bekle(lambda: os.path.exists(pdf), aciklama="PDF dosyası")

    def test_onizlemede_kayitlar_ve_pdf(self):
        o = Oturum(self)
        o.sablonla_baslat(
            "veri.vyx",
            [{"ad": "Govde", "tip": 4, "k": (60, 60, 700, 140), "boy": 14,
              "icerik": "Föy {Föy No} borçlu {Borçlu}"}],
            parametreler=[(10, "Föy No"), (5001, "Borçlu")])
        csv = os.path.join(o.klasor, "kayitlar.csv")
        with open(csv, "w", encoding="utf-8") as f:
            f.write("Föy No;Borçlu\r\n101;Ali Kaya\r\n;Veli Ak\r\n303;Ayşe Öz\r\n")
        o.tikla(o.bul("Önizle"))
        o.tikla(o.bul("Veri Dosyası..."))
        o.pencere("Veri Dosyası Aç")
        o.yaz(csv)
        o.tus("Return")
        o.pencere_yok("Veri Dosyası Aç")
        sayi = o.bul("Kayıt Sayısı")
        bekle(lambda: sayi.name == "/ 3", aciklama="kayıt sayısı")
        denetim = o.bul("Denetim")
        self.assertEqual(denetim.name, "Sorun yok")

        # The record number typed into its box, confirmed with Enter.
        o.tikla(o.bul("Kayıt No", pyatspi.ROLE_SPIN_BUTTON))
        o.tus("ctrl+a")
        o.yaz("2")
        o.tus("Return")
        bekle(lambda: denetim.name == '"Föy No" parametresinin değeri boş (1. sayfa, "Govde" '
                                      'sahası).', aciklama="2. kaydın denetimi")
        o.tikla(o.bul("Son Kayıt"))
        bekle(lambda: denetim.name == "Sorun yok", aciklama="3. kaydın denetimi")
        self.assertFalse(o.etkin("Sonraki Kayıt"))

        # Every record into one PDF through the real save dialog.
        o.tikla(o.bul("Tüm Kayıtlar"))
        bekle(lambda: o.isaretli("Tüm Kayıtlar"), aciklama="seçili Tüm Kayıtlar kutusu")
        pdf = os.path.join(o.klasor, "hepsi.pdf")
        self.pdf_kaydet(o, pdf)
        metin = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                               check=True).stdout
        sayfalar = [" ".join(s.split()) for s in metin.split("\f") if s.strip()]
        self.assertEqual(sayfalar, ["Föy 101 borçlu Ali Kaya", "Föy borçlu Veli Ak",
                                    "Föy 303 borçlu Ayşe Öz"])
        # Nothing of this changed the template.
        self.assertFalse(o.baslik().endswith("*"))

        # Each petition is in the register with the file and its digest; the template has no
        # "İcra Dosya No", so the record's number is the key.
        ozet = sha256(pdf)
        self.assertEqual(defter(o.vt), [
            ("1. kayıt", pdf, ozet, "dilekce", [["Föy No", "101"], ["Borçlu", "Ali Kaya"]]),
            ("2. kayıt", pdf, ozet, "dilekce", [["Föy No", ""], ["Borçlu", "Veli Ak"]]),
            ("3. kayıt", pdf, ozet, "dilekce", [["Föy No", "303"], ["Borçlu", "Ayşe Öz"]])])

        # Araçlar > Dilekçe Defteri... by its keys: the template's petitions keyed by "Föy No"
        # from now on (a change to the template).
        o.tus("alt+a")
        o.tus("d")
        o.pencere("Dilekçe Defteri")
        o.tus("alt+b")
        o.yaz("F")
        o.tus("alt+k")
        o.pencere_yok("Dilekçe Defteri")
        bekle(lambda: o.baslik().endswith("*"), aciklama="değişmiş şablon")
        ikinci = os.path.join(o.klasor, "ikinci.pdf")
        self.pdf_kaydet(o, ikinci)
        bekle(lambda: len(defter(o.vt)) == 6, aciklama="deftere yazılan üç satır daha")
        self.assertEqual([s[0] for s in defter(o.vt)[3:]], ["101", "2. kayıt", "303"])
