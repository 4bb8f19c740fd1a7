"""The canvas with real keyboard and mouse: nudging, held keys, new fields by dragging."""

import os

import pyatspi

from ekran import EkranTesti, Oturum, bekle, kapsam, metni


class TuvalTesti(EkranTesti):

    def acik_sablon(self, sahalar):
        self.o = Oturum(self)
        self.yol = self.o.sablonla_baslat(
            "deneme.vyx",
            sahalar)
        return self.o

    def kaydet_ve_oku(self):
        return self.o.kaydet_ve_oku(self.yol)

    def test_komut_satirindan_acilan_sayfa_ortalanir(self):
        o = self.acik_sablon([])
        ax, _, ag, _ = kapsam(o.ana)
        sx, sy, sg, _ = kapsam(o.sayfa())
        # Centred in the maximised window (a vertical scroll bar takes a few pixels).
        self.assertLess(abs((sx + sg / 2) - (ax + ag / 2)), 20, (sx, sy, ax, ag))
        self.assertEqual(sg, 794)

    def test_ctrl_ok_tuslari_tasir_basili_tutunca_surer(self):
        o = self.acik_sablon([{"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 160)}])
        o.sayfada_tikla(150, 101)  # a rectangle takes a click near its outline
        yer = kapsam(o.sayfa())
        # Five presses, five pixels: every press reaches the canvas.
        o.tus("ctrl+Right", tekrar=5)
        s = o.saha(self.kaydet_ve_oku(), "Dortgen1")
        self.assertEqual(o.koseler(s), [105, 100, 205, 160])
        self.assertTrue(o.odakta(o.sayfa()))
        # A held key goes on, one pixel per repeat (half a second's delay, 25 a second).
        o.basili_tut("Down", 1.5, degistirici="ctrl")
        s = o.saha(self.kaydet_ve_oku(), "Dortgen1")
        kayma = s["Y1"] - 100
        self.assertGreaterEqual(kayma, 15, s)
        self.assertLessEqual(kayma, 40, s)
        self.assertEqual(s["Y2"] - s["Y1"], 60)
        # Shift moves the right or bottom edge; held, it goes on as well.
        o.basili_tut("Right", 1.2, degistirici="shift")
        s2 = o.saha(self.kaydet_ve_oku(), "Dortgen1")
        self.assertEqual([s2["X1"], s2["Y1"], s2["Y2"]], [105, s["Y1"], s["Y2"]])
        self.assertGreaterEqual(s2["X2"] - 205, 10)
        # The view did not move and the canvas still has the keyboard.
        self.assertEqual(kapsam(o.sayfa()), yer)
        self.assertTrue(o.odakta(o.sayfa()))
        self.assertTrue(o.canli())

    def test_kaydirilmis_sayfada_kaydirma_gorunumu_oynatmaz(self):
        # A field near the bottom of the page, reached by scrolling.
        o = self.acik_sablon([{"ad": "Alt", "tip": 2, "k": (100, 1000, 300, 1080)}])
        for _ in range(15):
            o.tikla(x=o.sayfa_noktasi(400, 300)[0], y=o.sayfa_noktasi(400, 300)[1], dugme=5)
        bekle(lambda: o.sayfa_noktasi(0, 1040)[1] < kapsam(o.ana)[1] + kapsam(o.ana)[3] - 40,
              aciklama="sayfanın altına kaydırma")
        o.sayfada_tikla(200, 1001)
        yer = kapsam(o.sayfa())
        o.tus("ctrl+Up", tekrar=3)
        o.tus("shift+Left", tekrar=2)
        s = o.saha(self.kaydet_ve_oku(), "Alt")
        self.assertEqual(o.koseler(s), [100, 997, 298, 1077])
        # Looked at once the keys have done their work: the view stayed where it was.
        self.assertEqual(kapsam(o.sayfa()), yer)

    def test_surukleyerek_her_turden_saha(self):
        o = self.acik_sablon([])
        resim = os.path.join(o.klasor, "logo.png")
        turler = [("Metin Sahası Ekle", (60, 60), (300, 120), "Metin1", 4),
                  ("Resim Sahası Ekle", (350, 60), (450, 140), "Resim1", 1),
                  ("Dikdörtgen Ekle", (300, 400), (60, 200), "Dortgen1", 2),
                  ("Çizgi Ekle", (500, 300), (100, 500), "Cizgi1", 3)]
        for dugme, bas, son, ad, tip in turler:
            o.tikla(o.bul(dugme))
            bekle(lambda: o.isaretli(dugme), aciklama=f"basılı {dugme} düğmesi")
            o.sayfada_surukle(bas, son)
            ad_penceresi = o.pencere("Saha Adını Giriniz")
            # The next free name of the kind is offered; Enter takes it.
            self.assertEqual(metni(o.bul("Saha Adı", pyatspi.ROLE_TEXT, icinde=ad_penceresi)), ad)
            o.tus("Return")
            o.pencere_yok("Saha Adını Giriniz")
            if tip == 1:
                o.pencere("Lütfen Bir Resim Dosyası Seçiniz")
                o.tus("ctrl+a")
                o.yaz(resim)
                o.tus("Return")
                o.pencere_yok("Lütfen Bir Resim Dosyası Seçiniz")
            self.assertFalse(o.isaretli(dugme))
            # The arrows work on the new field at once.
            o.tus("ctrl+Right")
        belge = self.kaydet_ve_oku()
        sahalar = belge["Sayfalar"][0]["Sahalar"]
        self.assertEqual([(s["SahaAdi"], s["SahaTipi"]) for s in sahalar],
                         [(ad, tip) for _, _, _, ad, tip in turler])
        self.assertEqual(o.koseler(sahalar[0]), [61, 60, 301, 120])
        self.assertEqual(o.koseler(sahalar[1]), [351, 60, 451, 140])
        self.assertEqual(sahalar[1]["ResimAdi"], resim)
        self.assertEqual(o.koseler(sahalar[2]), [61, 200, 301, 400])
        # A line keeps its ends together, ordered by x.
        self.assertEqual(o.koseler(sahalar[3]), [101, 500, 501, 300])
        self.assertTrue(o.canli())
