"""No edit is lost: undo after a drag, the save-changes question for a database template,
Save As to a file with one overwrite question, and restoring after the process was killed."""

import os
import signal
import sqlite3
import time

import pyatspi

from ekran import EkranTesti, Oturum, bekle


class GecmisTesti(EkranTesti):

    def test_surukleme_geri_alinir(self):
        o = Oturum(self)
        yol = o.sablonla_baslat("geri.vyx", [{"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 200)}])
        o.sayfada_tikla(150, 150)
        o.sayfada_surukle((150, 150), (250, 300))
        self.assertTrue(o.baslik().endswith("]*"))
        # The button's tool tip names the step.
        self.assertEqual(o.bul("Geri Al", pyatspi.ROLE_PUSH_BUTTON).description,
                         "Geri Al: Saha Taşı")
        o.tus("ctrl+z")
        bekle(lambda: o.baslik() == f"Dilekçe Hazırlama - [{yol}]", aciklama="temiz başlık")
        o.tus("ctrl+shift+z")
        bekle(lambda: o.baslik().endswith("]*"), aciklama="yinelenen değişiklik")
        o.tus("ctrl+z")
        # A nudge and its way back leave nothing unsaved.
        o.tus("ctrl+Right", "ctrl+Left")
        bekle(lambda: o.baslik() == f"Dilekçe Hazırlama - [{yol}]", aciklama="temiz başlık")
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
        d = o.pencere("Lütfen Dosya Adını Seçiniz")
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
        time.sleep(0.5)
        self.assertEqual([p.name for p in o.pencereler()], [o.ana.name])
        self.assertEqual(o.baslik(), f"Dilekçe Hazırlama - [{var}]")
        self.assertEqual([s["SahaAdi"] for s in o.sablon_oku(var)["Sayfalar"][0]["Sahalar"]],
                         ["Dortgen1"])
        self.assertIsNotNone(d)

    def test_oldurulunce_kurtarilir(self):
        o = Oturum(self)
        yol = o.sablonla_baslat("kurtar.vyx", [{"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 200)}])
        o.sayfada_tikla(150, 150)
        o.tus("ctrl+Right", tekrar=7)
        kurtarma = os.path.join(o.ev, ".local", "state", "dilekce", "kurtarma")
        bekle(lambda: any(a.endswith(".kurtarma") for a in os.listdir(kurtarma)), sure=10,
              aciklama="kurtarma dosyası")
        time.sleep(0.5)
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
