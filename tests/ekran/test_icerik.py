"""The content editor with the real keyboard: token rules, Alt+S, the catalogue tree."""

import pyatspi

from ekran import EkranTesti, Oturum, ara, bekle, metni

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

    def jetonun_icinde(self):
        """Opens the editor with the caret inside "{Föy No}"; gives its text box."""
        o = self.o
        metin = o.bul("Sahanın İçeriği", icinde=self.editoru_ac())
        o.tikla(metin)
        o.tus("ctrl+Home")
        o.tus("Right", tekrar=8)
        return metin

    def test_jeton_kurallari_ve_alt_s(self):
        o = self.o
        # Inside a token letters, Backspace, typed braces and Enter do nothing: the text
        # confirmed and saved is the one the editor opened with.
        self.jetonun_icinde()
        o.tus("x", "BackSpace", "braceleft", "Return")
        o.tus("alt+t")
        o.pencere_yok(EDITOR)
        saha = self.kaydet_ve_oku()
        self.assertEqual((saha["Icerik"], saha["SablonMetin"]),
                         ("Sayın {Föy No} bey", "Sayın @ bey"))
        self.assertEqual([(r["Adi"], r["Yeri"]) for r in saha["SahaParametreleri"]],
                         [("Föy No", 7)])
        # Alt+S removes the token and opens nothing else: what is typed next still goes into
        # the editor.
        metin = self.jetonun_icinde()
        o.tus("alt+s")
        bekle(lambda: metni(metin) == "Sayın  bey", aciklama="jetonun silinmesi")
        o.tus("ctrl+End")
        o.yaz(" efendi")
        bekle(lambda: metni(metin) == "Sayın  bey efendi", aciklama="sonra yazılanlar")
        self.assertEqual([p.name for p in o.pencereler()], [o.ana.name, EDITOR])
        o.tus("Home")
        o.tus("Delete")  # a plain letter goes as usual
        # Outside a token Alt+S is the custom field button's mnemonic: its prompt opens with
        # an empty answer, and cancelling it adds nothing.
        o.tus("alt+s")
        soru = o.pencere("Dilekçe Hazırlama")
        cevap = o.bul("Sahanın Başlığını Yazınız.", pyatspi.ROLE_TEXT, icinde=soru)
        self.assertEqual(metni(cevap), "")
        o.tus("Escape")
        o.pencere_yok("Dilekçe Hazırlama")
        self.assertEqual(metni(metin), "ayın  bey efendi")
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
