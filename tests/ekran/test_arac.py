"""The tool bar's boxes and buttons and the layout dialog's number boxes, with real input."""


import pyatspi

from ekran import EkranTesti, Oturum, bekle, durumda, kapsam


class AracTesti(EkranTesti):

    def setUp(self):
        super().setUp()
        self.o = Oturum(self)
        self.yol = self.o.sablonla_baslat(
            "arac.vyx",
            [{"ad": "Metin1", "tip": 4, "k": (40, 40, 400, 120), "icerik": "Dilekçe"},
             {"ad": "Dortgen1", "tip": 2, "k": (100, 300, 299, 399)}])

    def kaydet_ve_oku(self, ad):
        return self.o.saha(self.o.kaydet_ve_oku(self.yol), ad)

    def test_yazi_boyutu_yalniz_listeden(self):
        o = self.o
        o.sayfada_tikla(100, 80)
        kutu = o.bul("Karakter Büyüklüğü", pyatspi.ROLE_COMBO_BOX)
        yazi = o.bul("", pyatspi.ROLE_TEXT, icinde=kutu)
        # Typed sizes, whether in the list or not, left with Enter, Tab or a click elsewhere.
        for metin, bitir in (("12", "Return"), ("9", "Tab"), ("14", "Return"), ("72", None)):
            o.tikla(yazi)
            o.tus("End", "shift+Home")
            o.yaz(metin)
            if bitir:
                o.tus(bitir)
            else:
                o.sayfada_tikla(700, 1000)
            self.assertEqual(self.kaydet_ve_oku("Metin1")["FontSize"], 10, metin)
        # Choosing an entry of the list applies it.
        o.sayfada_tikla(100, 80)
        x, y, g, h = kapsam(kutu)
        o.tikla(x=x + g - 8, y=y + h // 2)  # the arrow
        giris = bekle(lambda: next((a for a in self._liste_girisleri(kutu)
                                    if a.name == "16" and durumda(a, pyatspi.STATE_SHOWING)),
                                   None), aciklama="açılan liste")
        o.tikla(giris)
        self.assertEqual(self.kaydet_ve_oku("Metin1")["FontSize"], 16)

    def _liste_girisleri(self, kutu):
        liste = kutu[0]
        return [liste[i] for i in range(liste.childCount)]

    def test_kalin_cift_tiklama_kutuyla_uyumlu(self):
        o = self.o
        o.sayfada_tikla(100, 80)
        kalin = o.bul("Kalın")
        o.tikla(kalin, cift=True)
        self.assertEqual(self.kaydet_ve_oku("Metin1")["FontBold"], o.isaretli("Kalın"))
        o.tikla(kalin)
        bekle(lambda: o.isaretli("Kalın"), aciklama="basılı Kalın düğmesi")
        self.assertTrue(self.kaydet_ve_oku("Metin1")["FontBold"])
        # The draw width list, chosen with the keyboard on a rectangle.
        o.sayfada_tikla(150, 301)  # near the rectangle's outline
        o.tikla(o.bul("Çizim Kalınlığı", pyatspi.ROLE_COMBO_BOX))
        o.tus("Escape", "Down", "Down")
        self.assertEqual(self.kaydet_ve_oku("Dortgen1")["DrawWidth"], 3)

    def test_yerlesim_kutulari_virgul_ve_nokta(self):
        o = self.o
        o.tus("alt+a")
        o.tus("y")
        d = o.pencere("Sahaların Yerleşimi")
        o.tikla(o.bul("Dortgen1", icinde=d, icine=True))
        for kutu, deger in (("Sol", "10,5"), ("Genişlik", "50.5"), ("Üst", "20.5"),
                            ("Yükseklik", "12,5")):
            o.tikla(o.bul(kutu, pyatspi.ROLE_TEXT, icinde=d))
            o.tus("ctrl+a")
            o.yaz(deger)
        o.tus("alt+t")
        o.pencere_yok("Sahaların Yerleşimi")
        # Halves go to the even neighbour; nothing was read ten times too large.
        self.assertEqual(o.koseler(self.kaydet_ve_oku("Dortgen1")), [10, 20, 60, 32])
