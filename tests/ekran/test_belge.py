"""Questions, saving and opening with real input: the save-changes and exit questions,
Save As in the database, the template browser's typing search, an error in a handler."""

import base64
import json
import os
import sqlite3
import struct
import zlib

import pyatspi

from ekran import EkranTesti, Oturum, bekle


def kirmizi_png(genislik, yukseklik):
    """A red PNG of the given size, written by hand."""
    def parca(tur, veri):
        return (struct.pack(">I", len(veri)) + tur + veri +
                struct.pack(">I", zlib.crc32(tur + veri) & 0xFFFFFFFF))
    satirlar = b"".join(b"\x00" + b"\xff\x00\x00" * genislik for _ in range(yukseklik))
    return (b"\x89PNG\r\n\x1a\n" +
            parca(b"IHDR", struct.pack(">IIBBBBB", genislik, yukseklik, 8, 2, 0, 0, 0)) +
            parca(b"IDAT", zlib.compress(satirlar)) + parca(b"IEND", b""))


class BelgeTesti(EkranTesti):

    def test_yoluyla_anilan_resim_izinle_okunur(self):
        # A database row whose picture field names a picture of this machine by path alone:
        # opening it asks once; after "Hayır" a save stores only the path, after "Evet" the
        # save takes the picture in.
        for cevap in ("Hayır", "Evet"):
            with self.subTest(cevap=cevap):
                o = Oturum(self)
                logo = os.path.join(o.klasor, "gizli logo.png")
                png = kirmizi_png(30, 20)
                with open(logo, "wb") as f:
                    f.write(png)
                gecici = o.sablon_dosyasi(os.path.join(o.klasor, "logolu.vyx"),
                                          [{"ad": "Logo", "tip": 1, "k": (100, 100, 300, 200)}],
                                          kod=330, ad="Logolu Dilekçe")
                belge = o.sablon_oku(gecici)
                belge["Sayfalar"][0]["Sahalar"][0]["ResimAdi"] = logo
                with sqlite3.connect(o.vt) as b:
                    b.execute("insert into tblrapor_sablon (raporkodu, raporadi, rtfmi, sablon) "
                              "values (330, 'Logolu Dilekçe', 0, ?)",
                              (json.dumps(belge, ensure_ascii=False).encode("utf-8"),))
                o.baslat()
                o.tus("ctrl+a")
                t = o.pencere("Rapor Seçin")
                o.tus("l")
                bekle(lambda: o.bul("Logolu Dilekçe", pyatspi.ROLE_LABEL, icinde=t, sure=0.2),
                      aciklama="seçili şablon")
                o.tus("alt+a")
                _, metin, dugmeler = o.mesaj()
                self.assertIn(logo, metin)
                self.assertIn("bu bilgisayardaki dosyalardan okunsun mu?", metin)
                self.assertEqual(dugmeler, ["Evet", "Hayır"])
                o.cevapla(cevap)
                bekle(lambda: o.baslik() == "Dilekçe Hazırlama - [Logolu Dilekçe]",
                      aciklama="açılan şablon")
                # A change, then Save: the row is written again.
                o.sayfada_tikla(200, 150)
                o.tus("ctrl+Right")
                o.tus("ctrl+k")
                bekle(lambda: o.koseler(o.saha(o.satirdaki_sablon(330), "Logo"))[0] == 101,
                      aciklama="kaydedilen satır")
                satir = o.satirdaki_sablon(330)
                self.assertEqual(o.saha(satir, "Logo")["ResimAdi"], logo)
                resimler = [r["Veri"] for r in satir.get("Resimler", [])]
                self.assertEqual(resimler, [base64.b64encode(png).decode()] if cevap == "Evet"
                                 else [])
                o.surec.kill()
                o.surec.wait(10)

    def test_degisiklik_ve_cikis_sorulari(self):
        o = Oturum(self)
        yol = o.sablonla_baslat("soru.vyx", [{"ad": "Dortgen1", "tip": 2, "k": (100, 100, 200, 200)}])
        self.assertEqual(o.baslik(), f"Dilekçe Hazırlama - [{yol}]")
        o.sayfada_tikla(150, 101)  # a rectangle takes a click near its outline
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
        # A field whose stored references are out of order: opening its content editor is
        # reported as an error, and the program, with its document, goes on.
        o = Oturum(self)
        yol = o.sablon_dosyasi(os.path.join(o.klasor, "bozuk.vyx"),
                               [{"ad": "Metin1", "tip": 4, "k": (10, 10, 300, 60),
                                 "icerik": "{A} ve {B}"}],
                               parametreler=[(5001, "A"), (5002, "B")])
        belge = o.sablon_oku(yol)
        referanslar = belge["Sayfalar"][0]["Sahalar"][0]["SahaParametreleri"]
        referanslar.reverse()
        with open(yol, "w", encoding="utf-8") as f:
            json.dump(belge, f, ensure_ascii=False)
        o.baslat(yol)
        o.sayfada_tikla(100, 30, cift=True)
        _, metin, _ = o.mesaj()
        self.assertEqual(metin, "Hatanın oluştuğu yer : ParametreleriYerlestir.SahayiDuzenle\n"
                                "Hata : 5 -> Geçersiz yordam çağrısı veya bağımsız değişken: "
                                "\"A\" parametresinin yeri sırası dışında")
        o.tus("Return")
        # The editor opens on the stored text all the same; closing it changes nothing.
        o.pencere("Lütfen Sahanın İçeriğini Yazınız")
        o.tus("Escape")
        o.pencere_yok("Lütfen Sahanın İçeriğini Yazınız")
        self.assertTrue(o.canli())
        self.assertEqual(o.baslik(), f"Dilekçe Hazırlama - [{yol}]")
