"""Printing through a real print server: the test command's private CUPS server with a queue
that turns every job into a PDF. What the queue produced is compared, as images, with the same
petition exported as PDF, and the places of known marks are measured with and without a
printer calibration."""

import os
import sqlite3
import subprocess

import baski
from ekran import EkranTesti, Oturum, bekle

ZORUNLU = os.environ.get("DILEKCE_YAZICI_ZORUNLU") == "1"
BAS = os.path.join(os.environ.get("DILEKCE_DERLEME", ""), "dilekce-bas")
MM = 25.4 / 96  # millimetres in a page pixel
KUTU = (100, 100, 300, 200)  # a rectangle's corners in page pixels


def sahalar():
    return [{"ad": "Kutu", "tip": 2, "k": KUTU},
            {"ad": "Govde", "tip": 4, "k": (100, 300, 700, 360), "boy": 14,
             "icerik": "Borçlu {Borclu} hakkında"}]


def beklenen_kenar(p_mm, kayma, olcek):
    """Where a calibrated print puts a page point on a printer that prints exactly."""
    d = 20.0
    return d + (p_mm - d - kayma) / (olcek / 100.0)


class BaskiTesti(EkranTesti):

    def setUp(self):
        neden = baski.yazici_var()
        if neden:
            if ZORUNLU:
                self.fail(neden)
            self.skipTest(neden)
        super().setUp()

    def oturum(self, ad):
        """A session with a template (named `ad`, plain ASCII: the queue names its file after
        the job) and a data file of two records."""
        o = Oturum(self)
        self.sablon = o.sablon_dosyasi(os.path.join(o.klasor, ad + ".vyx"), sahalar(),
                                       parametreler=[(5001, "Borclu")], ad=ad)
        self.veri = os.path.join(o.klasor, "kayitlar.csv")
        with open(self.veri, "w", encoding="utf-8") as f:
            f.write("Borclu\nAli Kaya\nVeli Ak\n")
        return o

    def bas(self, o, *arguman):
        sonuc = subprocess.run([BAS, "--sablon", self.sablon, "--veri", self.veri, *arguman],
                               env=o.ortam, capture_output=True, text=True, timeout=120)
        self.assertEqual(sonuc.returncode, 0, sonuc.stderr)

    def pdf_disa_aktar(self, o):
        pdf = os.path.join(o.klasor, "disa.pdf")
        self.bas(o, "--pdf", pdf)
        return pdf

    def ayni_sayfalar(self, basilan, pdf, sayfa_sayisi):
        self.assertEqual(len(baski.sayfa_bilgisi(basilan)), sayfa_sayisi)
        for g, y in baski.sayfa_bilgisi(basilan):
            self.assertAlmostEqual(g, 595, delta=1)  # A4
            self.assertAlmostEqual(y, 842, delta=1)
        for sayfa in range(1, sayfa_sayisi + 1):
            ayni, aciklama = baski.ayni_goruntu(baski.raster(basilan, 96, sayfa),
                                                baski.raster(pdf, 96, sayfa))
            self.assertTrue(ayni, "sayfa %d: %s" % (sayfa, aciklama))

    def kutu_mm(self, pdf):
        """The rectangle's edges in millimetres, measured at 300 dpi above the text."""
        goruntu = baski.raster(pdf, 300)
        kutu = baski.koyu_kutu(goruntu, (0, 0, goruntu[0], int(260 * MM * 300 / 25.4)))
        self.assertIsNotNone(kutu)
        return [k * 25.4 / 300 for k in kutu]

    def test_dilekce_bas_yaziciya_pdf_ile_ayni(self):
        o = self.oturum("BaskiBas")
        onceki = baski.pdf_dosyalari()
        self.bas(o, "--yazici", os.environ["DILEKCE_TEST_YAZICI"])
        basilan = baski.cikti_bekle(onceki, ad_iceren="BaskiBas")
        self.ayni_sayfalar(basilan, self.pdf_disa_aktar(o), 2)
        # Both petitions were registered under the printer's name before the job was sent.
        self.assertEqual(self.defter(o)[:2],
                         [("1. kayıt", os.environ["DILEKCE_TEST_YAZICI"], "", "dilekce"),
                          ("2. kayıt", os.environ["DILEKCE_TEST_YAZICI"], "", "dilekce")])

    def defter(self, o):
        """The register's petitions, oldest first: (key, output, PDF digest, kind)."""
        with sqlite3.connect(o.vt) as db:
            return db.execute("SELECT kayit_anahtari, cikti, pdf_ozeti, tur "
                              "FROM tbldilekce_defter WHERE tur IN ('dilekce', 'iptal', "
                              "'yeniden') ORDER BY sira").fetchall()

    def test_kalibrasyon_tablosu(self):
        # Shift and scale as measured on a printer; the queue prints exactly, so the marks
        # land where the correction puts them. PDF output is never corrected.
        o = self.oturum("BaskiAyar")
        yazici = os.environ["DILEKCE_TEST_YAZICI"]
        sol, ust = KUTU[0] * MM, KUTU[1] * MM
        for kaymaX, kaymaY, olcekX, olcekY in ((0, 0, 100, 100), (3, -2, 100, 100),
                                               (0, 0, 102, 97), (-1.5, 2.5, 98.5, 101)):
            with self.subTest(kayma=(kaymaX, kaymaY), olcek=(olcekX, olcekY)):
                ayar = os.path.join(o.klasor, "yazici.ini")
                with open(ayar, "w", encoding="utf-8") as f:
                    f.write("[YaziciAyari]\n%s=%.2f %.2f %.2f %.2f\n"
                            % (yazici, kaymaX, kaymaY, olcekX, olcekY))
                onceki = baski.pdf_dosyalari()
                self.bas(o, "--yazici", yazici, "--yazici-ayari", ayar)
                x0, y0, _, _ = self.kutu_mm(baski.cikti_bekle(onceki, ad_iceren="BaskiAyar"))
                self.assertAlmostEqual(x0, beklenen_kenar(sol, kaymaX, olcekX), delta=0.5)
                self.assertAlmostEqual(y0, beklenen_kenar(ust, kaymaY, olcekY), delta=0.5)
        # A file without the printer is refused before anything is printed.
        with open(ayar, "w", encoding="utf-8") as f:
            f.write("[YaziciAyari]\nBaskaYazici=1.00 1.00 100.00 100.00\n")
        onceki = baski.pdf_dosyalari()
        sonuc = subprocess.run([BAS, "--sablon", self.sablon, "--veri", self.veri, "--yazici",
                                yazici, "--yazici-ayari", ayar], env=o.ortam,
                               capture_output=True, text=True, timeout=120)
        self.assertEqual(sonuc.returncode, 2)
        self.assertIn('"%s" yazıcısının ayarı yok' % yazici, sonuc.stderr)
        self.assertEqual(baski.pdf_dosyalari() - onceki, set())
        # The designer's own settings serve too; the PDF export stays uncorrected.
        ayarlar = os.path.join(o.ev, ".config", "ulvDinamikRapor_VAV.ini")
        os.makedirs(os.path.dirname(ayarlar), exist_ok=True)
        with open(ayarlar, "w", encoding="utf-8") as f:
            f.write("[YaziciAyari]\n%s=4.00 4.00 100.00 100.00\n" % yazici)
        onceki = baski.pdf_dosyalari()
        self.bas(o, "--yazici", yazici)
        x0, y0, _, _ = self.kutu_mm(baski.cikti_bekle(onceki, ad_iceren="BaskiAyar"))
        self.assertAlmostEqual(x0, sol - 4, delta=0.5)
        self.assertAlmostEqual(y0, ust - 4, delta=0.5)
        x0, y0, _, _ = self.kutu_mm(self.pdf_disa_aktar(o))
        self.assertAlmostEqual(x0, sol, delta=0.5)
        self.assertAlmostEqual(y0, ust, delta=0.5)

    def test_tasarimcinin_yazdir_penceresi(self):
        # Ctrl+P, the system's print dialog, Enter: the default queue prints the template as
        # the PDF shows it, corrected by the printer's calibration from the user's settings.
        o = self.oturum("BaskiTasarim")
        yazici = os.environ["DILEKCE_TEST_YAZICI"]
        ayarlar = os.path.join(o.ev, ".config", "ulvDinamikRapor_VAV.ini")
        os.makedirs(os.path.dirname(ayarlar), exist_ok=True)
        with open(ayarlar, "w", encoding="utf-8") as f:
            f.write("[YaziciAyari]\n%s=-3.00 2.00 100.00 100.00\n" % yazici)
        o.baslat(self.sablon)
        onceki = baski.pdf_dosyalari()
        o.tus("ctrl+p")
        o.pencere("Yazdır")
        o.tus("Return")
        o.pencere_yok("Yazdır")
        basilan = baski.cikti_bekle(onceki, ad_iceren="BaskiTasarim")
        self.assertEqual(len(baski.sayfa_bilgisi(basilan)), 1)
        x0, y0, _, _ = self.kutu_mm(basilan)
        self.assertAlmostEqual(x0, KUTU[0] * MM + 3, delta=0.5)
        self.assertAlmostEqual(y0, KUTU[1] * MM - 2, delta=0.5)

    def test_onizlemeden_yazdir(self):
        # The preview filled with the records prints every record's petition on the default
        # printer, page for page as the PDF of the same records.
        o = self.oturum("BaskiOnizleme")
        o.baslat(self.sablon)
        o.tikla(o.bul("Önizle"))
        o.tikla(o.bul("Veri Dosyası..."))
        o.pencere("Veri Dosyası Aç")
        o.yaz(self.veri)
        o.tus("Return")
        o.pencere_yok("Veri Dosyası Aç")
        sayi = o.bul("Kayıt Sayısı")
        bekle(lambda: sayi.name == "/ 2", aciklama="kayıt sayısı")
        o.tikla(o.bul("Tüm Kayıtlar"))
        bekle(lambda: o.isaretli("Tüm Kayıtlar"), aciklama="seçili Tüm Kayıtlar kutusu")
        onceki = baski.pdf_dosyalari()
        o.tikla(o.bul("Yazdır"))
        basilan = baski.cikti_bekle(onceki, ad_iceren="BaskiOnizleme")
        self.ayni_sayfalar(basilan, self.pdf_disa_aktar(o), 2)
        # Both petitions went into the register before the job was sent, under the
        # printer's name (then the two of the batch printer's PDF).
        satirlar = self.defter(o)
        self.assertEqual(satirlar[:2], [("1. kayıt", "DilekcePDF", "", "dilekce"),
                                        ("2. kayıt", "DilekcePDF", "", "dilekce")])
        self.assertEqual([s[1] for s in satirlar[2:]], [os.path.join(o.klasor, "disa.pdf")] * 2)

    def test_ayar_sayfasi_ve_yazici_ayari(self):
        # Araçlar > Yazıcı Ayarı... through the menu's keys: the calibration page printed on
        # the queue with its first crosshair 20 mm from the paper's edges, then the values
        # typed for the printer kept in the user's settings under its name.
        o = self.oturum("BaskiAyarSayfasi")
        yazici = os.environ["DILEKCE_TEST_YAZICI"]
        o.baslat(self.sablon)
        o.tus("alt+a")
        o.tus("z")
        pencere = o.pencere("Yazıcı Ayarı")
        onceki = baski.pdf_dosyalari()
        o.tikla(o.bul("Ayar Sayfası Yazdır", icinde=pencere))
        basilan = baski.cikti_bekle(onceki)
        self.assertEqual(len(baski.sayfa_bilgisi(basilan)), 1)
        goruntu = baski.raster(basilan, 254)  # 10 pixels a millimetre
        # The first crosshair's arms, inside a box around (20, 20) mm clear of rulers.
        kutu = baski.koyu_kutu(goruntu, (120, 120, 280, 280))
        self.assertIsNotNone(kutu)
        self.assertAlmostEqual((kutu[0] + kutu[2]) / 20.0, 20, delta=0.5)
        self.assertAlmostEqual((kutu[1] + kutu[3]) / 20.0, 20, delta=0.5)
        o.tikla(o.bul("Kayma X:", icinde=pencere))
        o.tus("ctrl+a")
        o.yaz("1,5")
        o.tus("Return")
        o.pencere_yok("Yazıcı Ayarı")
        ayarlar = os.path.join(o.ev, ".config", "ulvDinamikRapor_VAV.ini")
        bekle(lambda: os.path.exists(ayarlar), aciklama="ayar dosyası")
        with open(ayarlar, encoding="utf-8") as f:
            self.assertIn("%s=1.50 0.00 100.00 100.00" % yazici, f.read())

