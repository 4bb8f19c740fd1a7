"""The content editor with the real keyboard: token rules, Alt+S, the catalogue tree."""

import time

import pyatspi

from ekran import EkranTesti, Oturum, ara, bekle

EDITOR = "Lütfen Sahanın İçeriğini Yazınız"


class IcerikTesti(EkranTesti):

    def setUp(self):
        super().setUp()
        self.o = Oturum(self)
        self.yol = self.o.sablonla_baslat(
            "icerik.vyx",
            [{"ad": "Metin1", "tip": 4, "k": (40, 40, 700, 300),
              "icerik": "Sayın {Föy No} bey"}],
            parametreler=[(10, "Föy No")])

    def editoru_ac(self):
        self.o.sayfada_tikla(100, 100, cift=True)
        return self.o.pencere(EDITOR)

    def kaydet_ve_oku(self):
        return self.o.saha(self.o.kaydet_ve_oku(self.yol), "Metin1")

    def test_jeton_kurallari_ve_alt_s(self):
        o = self.o
        editor = self.editoru_ac()
        metin = o.bul("Sahanın İçeriği", icinde=editor)
        o.tikla(metin)
        o.tus("ctrl+Home")
        o.tus("Right", tekrar=8)  # inside "{Föy No}"
        # Inside a token letters, Backspace and typed braces do nothing.
        o.tus("x", "BackSpace", "braceleft", "Return")
        self.assertEqual(o.saha(o.sablon_oku(self.yol), "Metin1")["Icerik"], "Sayın {Föy No} bey")
        # Alt+S removes the token and opens nothing else.
        o.tus("alt+s")
        time.sleep(0.5)
        self.assertEqual([p.name for p in o.pencereler()], [o.ana.name, EDITOR])
        o.tus("ctrl+End")
        o.yaz(" efendi")
        o.tus("Home")
        o.tus("Delete")  # a plain letter goes as usual
        # Outside a token Alt+S is the custom field button's mnemonic: its prompt opens, and
        # cancelling it adds nothing.
        o.tus("alt+s")
        istem = bekle(lambda: ara(o.uygulama(), lambda a: a.name == "Sahanın Başlığını Yazınız.",
                                  hepsi=False), aciklama="ek saha sorusu")
        self.assertIsNotNone(istem)
        o.tus("Escape")
        bekle(lambda: len(o.pencereler()) == 2, aciklama="sorunun kapanması")
        o.tus("alt+t")
        o.pencere_yok(EDITOR)
        saha = self.kaydet_ve_oku()
        self.assertEqual(saha["Icerik"], "ayın  bey efendi")
        self.assertFalse(saha["SahaParametreleri"])
        self.assertEqual([p["Adi"] for p in o.sablon_oku(self.yol)["Parametreler"]], ["Föy No"])
        self.assertTrue(o.canli())

    def test_katalog_agaci_klavyeyle(self):
        o = self.o
        editor = self.editoru_ac()
        agac = o.bul("Kullanabilecek Sahalar", pyatspi.ROLE_TREE, icinde=editor)
        kok = o.bul("Mevcut Sahalar", icinde=agac, icine=True)
        o.tikla(kok)
        ekle = lambda: o.etkin(" &Ekle >>".replace("&", ""), icinde=editor)
        o.tus("Down")  # "Genel Bilgiler", a group heading
        self.assertFalse(ekle())
        o.tus("alt+e")  # the button is disabled: nothing is added
        o.tus("Right", "Down")  # opened; its first field, "Günün Tarihi"
        bekle(ekle, aciklama="Ekle düğmesinin etkinleşmesi")
        o.tus("alt+e")
        liste = o.bul("Dilekçe Sahaları", pyatspi.ROLE_LIST, icinde=editor)
        bekle(lambda: ara(liste, lambda a: a.name == "Günün Tarihi", icine=True),
              aciklama="listeye eklenen parametre")
        o.tus("Up")  # back on the heading
        bekle(lambda: not ekle(), aciklama="Ekle düğmesinin kapanması")
        o.tus("alt+t")
        o.pencere_yok(EDITOR)
        belge = o.kaydet_ve_oku(self.yol)
        self.assertEqual([(p["ID"], p["Adi"]) for p in belge["Parametreler"]],
                         [(10, "Föy No"), (1, "Günün Tarihi")])
