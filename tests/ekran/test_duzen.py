"""The editing tools with a real keyboard and mouse: the Delete key, the clipboard between two
running designers, Shift+click and nudging several fields, the selection band, snapping during
a real drag (Ctrl held places freely), the edit menu's mnemonics."""

import os
import time

from ekran import EkranTesti, Oturum, bekle, xdotool


def metin(ad, k, icerik=""):
    return {"ad": ad, "tip": 4, "k": k, "icerik": icerik}


class DuzenTesti(EkranTesti):

    def acik_sablon(self, sahalar, dosya="deneme.vyx", ayarlar=None, **secenekler):
        o = Oturum(self)
        if ayarlar:
            klasor = os.path.join(o.ev, ".config")
            os.makedirs(klasor, exist_ok=True)
            with open(os.path.join(klasor, "ulvDinamikRapor_VAV.ini"), "w") as f:
                f.write(ayarlar)
        yol = o.sablonla_baslat(dosya, sahalar, **secenekler)
        return o, yol

    @staticmethod
    def adlar(belge):
        return [s["SahaAdi"] for s in belge["Sayfalar"][0]["Sahalar"]]

    def shift_tikla(self, o, x, y):
        xdotool("keydown", "shift")
        o.sayfada_tikla(x, y)
        xdotool("keyup", "shift")
        o.bosta()

    def test_delete_tusu_ve_bantla_secip_silme(self):
        o, yol = self.acik_sablon([
            {"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 160)},
            metin("B", (300, 100, 400, 140)),
            metin("C", (120, 300, 180, 340)),
            metin("D", (500, 500, 600, 540))])
        o.sayfada_tikla(350, 120)
        o.tus("Delete")
        # A second Delete has nothing selected to remove.
        o.tus("Delete")
        self.assertEqual(self.adlar(o.kaydet_ve_oku(yol)), ["Dortgen1", "C", "D"])
        # A band from an empty spot takes what it encloses; Delete removes them all.
        o.sayfada_surukle((80, 80), (230, 380))
        o.tus("Delete")
        self.assertEqual(self.adlar(o.kaydet_ve_oku(yol)), ["D"])
        # One undo brings both back.
        o.tus("ctrl+z")
        self.assertEqual(self.adlar(o.kaydet_ve_oku(yol)), ["Dortgen1", "C", "D"])

    def test_shift_ile_iki_saha_ctrl_sag_ok_ikisini_tasir(self):
        o, yol = self.acik_sablon([metin("A", (100, 100, 200, 140)),
                                   metin("B", (300, 200, 400, 240)),
                                   metin("C", (500, 300, 600, 340))])
        o.sayfada_tikla(150, 120)
        self.shift_tikla(o, 350, 220)
        o.tus("ctrl+Right", tekrar=3)
        belge = o.kaydet_ve_oku(yol)
        self.assertEqual(o.koseler(o.saha(belge, "A")), [103, 100, 203, 140])
        self.assertEqual(o.koseler(o.saha(belge, "B")), [303, 200, 403, 240])
        self.assertEqual(o.koseler(o.saha(belge, "C")), [500, 300, 600, 340])

    def test_bir_tasarimcida_kopyala_otekinde_yapistir(self):
        kaynak, _ = self.acik_sablon(
            [metin("Metin1", (100, 100, 300, 140), "Vekil: {Vekil Adı}")],
            dosya="kaynak.vyx", parametreler=[(5001, "Vekil Adı")])
        hedef, yol = self.acik_sablon([metin("Metin1", (100, 400, 300, 440))],
                                      dosya="hedef.vyx")
        kaynak.one_getir()
        kaynak.sayfada_tikla(200, 120)
        kaynak.tus("ctrl+c")
        hedef.one_getir()
        hedef.sayfada_tikla(700, 1000)
        hedef.tus("ctrl+v")
        belge = hedef.kaydet_ve_oku(yol)
        # The pasted field keeps its place and token, takes a free name, and brings its
        # parameter into the template that lacked it.
        self.assertEqual(self.adlar(belge), ["Metin1", "Metin1_2"])
        yeni = hedef.saha(belge, "Metin1_2")
        self.assertEqual(hedef.koseler(yeni), [100, 100, 300, 140])
        self.assertEqual(yeni["Icerik"], "Vekil: {Vekil Adı}")
        self.assertEqual([p["Adi"] for p in belge["Parametreler"]], ["Vekil Adı"])
        self.assertTrue(kaynak.canli() and hedef.canli())

    def test_surukleme_izgaraya_tutturur_ctrl_serbest_birakir(self):
        # The grid in pixels, 10 apart, so that the expected places are exact.
        o, yol = self.acik_sablon([metin("A", (100, 100, 200, 140))],
                                  ayarlar="[Options]\nUnit=2\nIzgaraPiksel=10\n")
        # Snapping on through the edit menu's mnemonics: Alt+Z, then U.
        o.tus("alt+z")
        o.tus("u")
        o.sayfada_tikla(150, 120)
        o.sayfada_surukle((150, 120), (173, 137))
        belge = o.kaydet_ve_oku(yol)
        self.assertEqual(o.koseler(o.saha(belge, "A")), [120, 120, 220, 160])
        # Ctrl held during the drag: where the pointer leaves it.
        xdotool("keydown", "ctrl")
        try:
            o.sayfada_surukle((170, 140), (183, 147))
        finally:
            xdotool("keyup", "ctrl")
        time.sleep(0.2)
        belge = o.kaydet_ve_oku(yol)
        self.assertEqual(o.koseler(o.saha(belge, "A")), [133, 127, 233, 167])

    def test_kisayollar_cogalt_tumunu_sec_kes_yapistir_arkaya_gonder_izgara(self):
        o, yol = self.acik_sablon([metin("A", (100, 100, 200, 140)),
                                   metin("B", (300, 100, 400, 140))],
                                  ayarlar="[Options]\nUnit=2\nIzgaraPiksel=10\n")
        o.sayfada_tikla(150, 120)
        o.tus("ctrl+d")
        belge = o.kaydet_ve_oku(yol)
        self.assertEqual(self.adlar(belge), ["A", "B", "A_2"])
        self.assertEqual(o.koseler(o.saha(belge, "A_2")), [110, 110, 210, 150])
        # All of the page cut away, then pasted back where they were, under their names.
        o.tus("ctrl+shift+a")
        o.tus("ctrl+x")
        self.assertEqual(self.adlar(o.kaydet_ve_oku(yol)), [])
        o.tus("ctrl+v")
        belge = o.kaydet_ve_oku(yol)
        self.assertEqual(self.adlar(belge), ["A", "B", "A_2"])
        self.assertEqual(o.koseler(o.saha(belge, "B")), [300, 100, 400, 140])
        # Send to back: B is painted first, so it comes first in the file.
        o.sayfada_tikla(350, 120)
        o.tus("ctrl+shift+Down")
        self.assertEqual(self.adlar(o.kaydet_ve_oku(yol)), ["B", "A", "A_2"])
        # Ctrl+G shows the grid, and the choice is kept for the next start.
        ayar = os.path.join(o.ev, ".config", "ulvDinamikRapor_VAV.ini")
        o.tus("ctrl+g")
        bekle(lambda: "IzgaraGoster=1" in open(ayar, encoding="utf-8").read(),
              aciklama="ızgara ayarı")
