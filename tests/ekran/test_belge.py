"""Questions, saving and opening with real input: the save-changes and exit questions,
Save As in the database, the template browser's typing search, an error in a handler."""

import os

import pyatspi

from ekran import EkranTesti, Oturum, bekle


class BelgeTesti(EkranTesti):

    def test_degisiklik_ve_cikis_sorulari(self):
        o = Oturum(self)
        yol = o.sablonla_baslat("soru.vyx", [{"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 200)}])
        self.assertEqual(o.baslik(), f"Dilekçe Hazırlama - [{yol}]")
        o.sayfada_tikla(150, 150)
        o.tus("ctrl+Right")
        soru = f"{yol} dosyasına yapılan değişiklikleri kaydetmek istiyor musunuz ?"
        o.tus("ctrl+y")
        _, metin, dugmeler = o.mesaj()
        self.assertEqual((metin, dugmeler), (soru, ["Evet", "Hayır", "İptal"]))
        o.cevapla("İptal")
        # Still the same document, with its unsaved change marked in the title.
        self.assertEqual(o.baslik(), f"Dilekçe Hazırlama - [{yol}]*")
        once = os.path.getmtime(yol)
        o.tus("ctrl+y")
        o.cevapla("Evet", soru)
        o.dosya_degisince(yol, once)
        self.assertEqual(o.koseler(o.saha(o.sablon_oku(yol), "Dortgen1")), [101, 100, 201, 200])
        bekle(lambda: o.baslik() == "Dilekçe Hazırlama - []", aciklama="yeni belge")
        # Closing the window asks first; No keeps the program running.
        cikis = "Programdan çıkmak istediğinizden emin misiniz?"
        o.tus("alt+F4")
        o.cevapla("Hayır", cikis)
        self.assertTrue(o.canli())
        o.tus("alt+F4")
        o.cevapla("Evet", cikis)
        self.assertEqual(o.bitmesini_bekle(), 0)

    def test_veritabanina_farkli_kaydet_ve_tarayicida_yazarak_ara(self):
        o = Oturum(self)
        o.baslat()
        o.tus("ctrl+y")
        o.tikla(o.bul("Dilekçe Adı", pyatspi.ROLE_TEXT))
        o.yaz("Benim Dilekçem")
        o.tus("ctrl+f")
        bekle(lambda: o.baslik() == "Dilekçe Hazırlama - [Benim Dilekçem]",
              aciklama="kaydedilmiş adın başlıkta görünmesi")
        self.assertIn((301, "Benim Dilekçem"), o.satirlar())
        # The browser: by name Benim Dilekçem, Dosya Kapama Talebi, Haciz Talebi.
        o.tus("ctrl+a")
        t = o.pencere("Rapor Seçin")
        secili = lambda ad: bekle(lambda: o.bul(ad, pyatspi.ROLE_LABEL, icinde=t, sure=0.2),
                                  aciklama=f'"{ad}" seçimi')
        secili("Benim Dilekçem")
        o.tus("h")
        secili("Haciz Talebi")
        o.tus("Tab")  # a button has the focus now: typing still searches
        o.tus("d")
        secili("Dosya Kapama Talebi")
        o.tus("alt+a")
        o.pencere_yok("Rapor Seçin")
        bekle(lambda: o.baslik() == "Dilekçe Hazırlama - [Dosya Kapama Talebi]",
              aciklama="açılan şablonun adı")

    def test_islem_hatasi_programi_bitirmez(self):
        # A page whose stored number is negative: going on from it is reported as an error
        # and the program, with its document, goes on.
        o = Oturum(self)
        yol = o.sablonla_baslat("bozuk.vyx", [{"ad": "Metin1", "tip": 4, "k": (10, 10, 100, 40)}],
                               sayfalar=[(-2, 794, 1123), (2, 794, 1123)])
        o.tikla(o.bul(">", pyatspi.ROLE_PUSH_BUTTON))
        _, metin, dugmeler = o.mesaj()
        self.assertEqual(metin, "Hatanın oluştuğu yer : frmMain.cmdNext_Click\n"
                                "Hata : 9 -> Alt simge aralık dışında")
        o.tus("Return")
        o.mesaj_yok()
        self.assertTrue(o.canli())
        self.assertEqual(o.baslik(), f"Dilekçe Hazırlama - [{yol}]")
