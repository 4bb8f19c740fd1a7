"""No edit is lost: undo after a drag, the save-changes question for a database template,
Save As to a file with one overwrite question, restoring after the process was killed or its
display connection broken, and two designers saving one database template."""

import os
import signal
import sqlite3

import pyatspi

from ekran import EkranTesti, Oturum, bekle, xdotool


class GecmisTesti(EkranTesti):

    def test_surukleme_geri_alinir(self):
        o = Oturum(self)
        yol = o.sablonla_baslat("geri.vyx", [{"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 200)}])
        o.sayfada_tikla(150, 101)  # a rectangle takes a click near its outline
        o.sayfada_surukle((150, 150), (250, 300))
        bekle(lambda: o.baslik().endswith("]*"), aciklama="taşınan saha")
        # The button's tool tip names the step.
        self.assertEqual(o.bul("Geri Al", pyatspi.ROLE_PUSH_BUTTON).description,
                         "Geri Al: Saha Taşı")
        o.tus("ctrl+z")
        bekle(lambda: o.baslik() == f"Dilekçe Hazırlama - [{yol}]", aciklama="temiz başlık")
        o.tus("ctrl+shift+z")
        bekle(lambda: o.baslik().endswith("]*"), aciklama="yinelenen değişiklik")
        o.tus("ctrl+z")
        # A nudge and its way back leave nothing unsaved, and no step: the nudge took the redo
        # step away, and nothing is left to undo once its way back has been taken too.
        o.tus("ctrl+Right", "ctrl+Left")
        bekle(lambda: not o.etkin("Geri Al") and not o.etkin("Yinele"),
              aciklama="geri alınacak ve yinelenecek adımın kalmaması")
        self.assertEqual(o.baslik(), f"Dilekçe Hazırlama - [{yol}]")
        o.tus("ctrl+Right")
        self.assertEqual(o.koseler(o.saha(o.kaydet_ve_oku(yol), "Dortgen1")), [101, 100, 201, 200])

    def test_veritabani_sablonu_degisince_sorulur(self):
        o = Oturum(self)
        o.baslat()
        o.tus("ctrl+a")
        o.pencere("Rapor Seçin")
        o.tus("h")  # "Haciz Talebi"
        o.tus("alt+a")
        bekle(lambda: o.baslik() == "Dilekçe Hazırlama - [Haciz Talebi]", aciklama="açılış")
        with sqlite3.connect(o.vt) as b:
            once = b.execute("select sablon from tblrapor_sablon where raporkodu = 1").fetchone()
        # A change, then another template: the question names the template; Yes writes it.
        o.tikla(o.bul("Dilekçe Adı", pyatspi.ROLE_TEXT))
        o.tus("End")
        o.yaz(" (düzeltilmiş)")
        o.tus("ctrl+a")
        o.cevapla("Evet", "Haciz Talebi (düzeltilmiş) dilekçesine yapılan değişiklikleri "
                          "kaydetmek istiyor musunuz ?")
        o.pencere("Rapor Seçin")
        self.assertIn((1, "Haciz Talebi (düzeltilmiş)"), o.satirlar())
        with sqlite3.connect(o.vt) as b:
            sonra = b.execute("select sablon from tblrapor_sablon where raporkodu = 1").fetchone()
        self.assertNotEqual(once, sonra)
        o.tus("Escape")
        o.pencere_yok("Rapor Seçin")

    def test_dosyaya_farkli_kaydet_tek_soru(self):
        o = Oturum(self)
        var = o.sablon_dosyasi(os.path.join(o.klasor, "var.vyx"), [])
        o.baslat()
        o.tus("ctrl+y")
        o.sayfada_tikla(10, 10)
        o.tikla(o.bul("Dikdörtgen Ekle"))
        o.sayfada_surukle((100, 100), (200, 200))
        o.pencere("Saha Adını Giriniz")
        o.tus("Return")
        # Save of a document never stored asks where; No is a file.
        o.tus("ctrl+k")
        o.cevapla("Hayır", "Veritabanına kaydetmek için 'Evet' e dosyaya kaydetmek için "
                           "'Hayır' a basın.")
        o.pencere("Lütfen Dosya Adını Seçiniz")
        o.tus("ctrl+a")
        o.yaz(var)
        o.tus("Return")
        # Only the program's own question, not the file chooser's as well.
        _, metin, _ = o.mesaj()
        self.assertEqual(metin, f"{var} adlı bir dosya zaten var. Üzerine kaydetmek istiyor "
                                "musunuz ?")
        once = os.path.getmtime(var)
        o.cevapla("Evet")
        o.dosya_degisince(var, once)
        bekle(lambda: o.baslik() == f"Dilekçe Hazırlama - [{var}]", aciklama="dosyanın adı")
        self.assertEqual([s["SahaAdi"] for s in o.sablon_oku(var)["Sayfalar"][0]["Sahalar"]],
                         ["Dortgen1"])
        # Nothing opened after the save: the next key, an undo, reaches the main window.
        o.tus("ctrl+z")
        bekle(lambda: o.baslik() == f"Dilekçe Hazırlama - [{var}]*",
              aciklama="geri alınan adım")
        self.assertEqual([p.name for p in o.pencereler()], [o.ana.name])

    def test_oldurulunce_kurtarilir(self):
        o = Oturum(self)
        yol = o.sablonla_baslat("kurtar.vyx", [{"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 200)}])
        o.sayfada_tikla(150, 101)  # a rectangle takes a click near its outline
        o.tus("ctrl+Right", tekrar=7)
        kurtarma = o.kurtarma_klasoru()
        # Killed once its recovery file holds the last move.
        bekle(lambda: o.koseler(o.saha(o.kurtarma_belgesi(), "Dortgen1")) == [107, 100, 207, 200],
              aciklama="son değişikliğin kurtarma dosyasında olması")
        o.surec.send_signal(signal.SIGKILL)
        o.surec.wait(10)
        # The next start offers it; Yes opens it under its file name, unsaved.
        o.baslat()
        _, metin, _ = o.mesaj()
        self.assertTrue(metin.startswith(f"Kaydedilmemiş çalışma bulundu: {yol}, "), metin)
        o.cevapla("Evet")
        bekle(lambda: o.baslik() == f"Dilekçe Hazırlama - [{yol}]*", aciklama="kurtarılan belge")
        self.assertEqual(o.koseler(o.saha(o.kaydet_ve_oku(yol), "Dortgen1")), [107, 100, 207, 200])
        # Saved: nothing is left to offer.
        bekle(lambda: not [a for a in os.listdir(kurtarma) if a.endswith(".kurtarma")],
              aciklama="kurtarma dosyasının silinmesi")

    def test_ekran_baglantisi_kopunca_kurtarilir(self):
        # The X server drops the program's connection (a session logout, a remote desktop
        # gone): Qt ends it through exit(). It ends without a crash, with the change made a
        # moment ago in its recovery file, which the next start offers.
        o = Oturum(self)
        yol = o.sablonla_baslat("kopuk.vyx", [{"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 200)}])
        o.sayfada_tikla(150, 101)  # a rectangle takes a click near its outline
        o.tus("ctrl+Right", tekrar=3)
        kurtarma = o.kurtarma_klasoru()
        bekle(lambda: any(a.endswith(".kurtarma") for a in os.listdir(kurtarma)), sure=10,
              aciklama="kurtarma dosyası")
        # One more change, and the connection goes before the file could be written again:
        # only the program's own last write at its end keeps it.
        o.tus("ctrl+Down")
        xdotool("windowkill", o.pencere_kimligi())
        durum = o.bitmesini_bekle(20)
        hata = o.hata_ciktisi()
        self.assertEqual(durum, 1, hata)  # exit(1), not a signal
        self.assertTrue([a for a in os.listdir(kurtarma) if a.endswith(".kurtarma")])
        o.baslat()
        _, metin, _ = o.mesaj()
        self.assertTrue(metin.startswith(f"Kaydedilmemiş çalışma bulundu: {yol}, "), metin)
        o.cevapla("Evet")
        bekle(lambda: o.baslik() == f"Dilekçe Hazırlama - [{yol}]*", aciklama="kurtarılan belge")
        self.assertEqual(o.koseler(o.saha(o.kaydet_ve_oku(yol), "Dortgen1")), [103, 101, 203, 201])

    def test_sonlandirilinca_kurtarilir(self):
        # A stop request (SIGTERM, a shutdown) or a logout (SIGHUP) while a change is not yet
        # in the recovery file: the program ends without a crash, the change kept.
        for sinyal in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(sinyal=sinyal.name):
                o = Oturum(self)
                o.sablonla_baslat("sinyal.vyx",
                                  [{"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 200)}])
                o.sayfada_tikla(150, 101)  # a rectangle takes a click near its outline
                o.tus("ctrl+Right", tekrar=2)
                bekle(lambda: o.kurtarma_belgesi() is not None, aciklama="kurtarma dosyası")
                o.tus("ctrl+Down")
                o.bosta()
                o.surec.send_signal(sinyal)
                durum = o.bitmesini_bekle(20)
                self.assertEqual(durum, 128 + sinyal, o.hata_ciktisi())
                self.assertEqual(o.koseler(o.saha(o.kurtarma_belgesi(), "Dortgen1")),
                                 [102, 101, 202, 201])

    def test_iki_tasarimci_ayni_sablon(self):
        # Designers A and B of one office have "Haciz Talebi" open; A saves a change first.
        # B's Ctrl+K does not undo it silently: Evet stores over it, Hayır as a new template.
        b = Oturum(self)
        b.baslat()
        ilk = b.satirdaki_sablon(1)["Sayfalar"][0]["Sahalar"][0]
        x, y = (ilk["X1"] + ilk["X2"]) // 2, (ilk["Y1"] + ilk["Y2"]) // 2

        def ac_ve_kaydir(o, tus):
            o.tus("ctrl+a")
            o.pencere("Rapor Seçin")
            o.tus("h")  # "Haciz Talebi"
            o.tus("alt+a")
            bekle(lambda: o.baslik() == "Dilekçe Hazırlama - [Haciz Talebi]", aciklama="açılış")
            o.sayfada_tikla(x, y)
            o.tus(tus)
            bekle(lambda: o.baslik().endswith("]*"), aciklama="değişiklik")

        def a_kaydeder():
            a = Oturum(self, veritabani=None)
            a.ortak_veritabani(b)
            a.baslat()
            ac_ve_kaydir(a, "ctrl+Down")
            a.tus("ctrl+k")
            bekle(lambda: a.baslik() == "Dilekçe Hazırlama - [Haciz Talebi]", aciklama="A'nın kaydı")
            a.surec.send_signal(signal.SIGKILL)
            a.bitmesini_bekle()
            return b.satirdaki_sablon(1)

        ac_ve_kaydir(b, "ctrl+Right")
        a_kaydeder()
        b.one_getir()
        b.tus("ctrl+k")
        _, metin, dugmeler = b.mesaj()
        self.assertTrue(metin.startswith(
            "Bu şablon siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi.\n"
            "1 kodlu kayıtta şu anda \"Haciz Talebi\" dilekçesi bulunuyor, son değişiklik: "),
            metin)
        self.assertEqual(sorted(dugmeler), ["Evet", "Hayır", "İptal"])
        b.cevapla("Evet")
        bekle(lambda: b.baslik() == "Dilekçe Hazırlama - [Haciz Talebi]", aciklama="B'nin kaydı")
        # B's work, over A's: the field moved right, not down.
        antet = b.satirdaki_sablon(1)["Sayfalar"][0]["Sahalar"][0]
        self.assertEqual(b.koseler(antet), [ilk["X1"] + 1, ilk["Y1"], ilk["X2"] + 1, ilk["Y2"]])
        # Again: A saves first, and B stores its work beside A's as a new template.
        b.sayfada_tikla(x, y + 1)
        b.tus("ctrl+Down")
        a_kaydeder()
        b.one_getir()
        b.tus("ctrl+k")
        b.cevapla("Hayır")
        b.pencere("Yeni Dilekçe Olarak Kaydet")
        b.tus("ctrl+a")
        b.yaz("Haciz Talebi B")
        b.tus("Return")
        bekle(lambda: b.baslik() == "Dilekçe Hazırlama - [Haciz Talebi B]", aciklama="yeni dilekçe")
        self.assertIn((301, "Haciz Talebi B"), b.satirlar())
        self.assertIn((1, "Haciz Talebi"), b.satirlar())
