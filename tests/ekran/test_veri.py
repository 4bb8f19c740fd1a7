"""The preview filled with case data, with real input: the data file chosen in the real file
dialog, the record number typed into its box, and a PDF of every record saved through the
real save dialog."""

import os
import subprocess

import pyatspi

from ekran import EkranTesti, Oturum, bekle


class VeriTesti(EkranTesti):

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
        o.tikla(o.bul("PDF Olarak Kaydet"))
        o.pencere("PDF Olarak Kaydet")
        o.tus("ctrl+a")
        o.yaz(pdf)
        o.tus("Return")
        bekle(lambda: os.path.exists(pdf), aciklama="PDF dosyası")
        metin = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                               check=True).stdout
        sayfalar = [" ".join(s.split()) for s in metin.split("\f") if s.strip()]
        self.assertEqual(sayfalar, ["Föy 101 borçlu Ali Kaya", "Föy borçlu Veli Ak",
                                    "Föy 303 borçlu Ayşe Öz"])
        # Nothing of this changed the template.
        self.assertFalse(o.baslik().endswith("*"))
