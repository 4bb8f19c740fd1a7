"""The installed program and its Debian package: what they hold, that the desktop files pass
their validators, and that a template file is recognised by the desktop's MIME database."""

import grp
import os
import pwd
import shutil
import stat
import subprocess
import tempfile
import unittest

DERLEME = os.environ.get("DILEKCE_DERLEME", "")
KIMLIK = "tr.com.dilekce.Tasarimci"
MIME = "application/x-dilekce-sablonu"
BOYUTLAR = (16, 24, 32, 48, 64, 128, 256)
PROGRAMLAR = ("dilekce", "dilekce-bas", "dilekce-ayar")


def calistir(*komut, ortam=None, cwd=None):
    return subprocess.run(komut, check=True, capture_output=True, text=True, env=ortam, cwd=cwd)


class Kurulum(unittest.TestCase):
    """`cmake --install` into a temporary prefix, and the package CPack builds."""

    @classmethod
    def setUpClass(cls):
        if not DERLEME:
            raise unittest.SkipTest("DILEKCE_DERLEME does not name the build folder")
        cls.klasor = tempfile.mkdtemp(prefix="dilekce-paket-")
        cls.onek = os.path.join(cls.klasor, "kur")
        calistir("cmake", "--install", DERLEME, "--prefix", cls.onek)
        cikti = os.path.join(cls.klasor, "deb")
        calistir("cpack", "--config", os.path.join(DERLEME, "CPackConfig.cmake"), "-B", cikti)
        debler = [d for d in os.listdir(cikti) if d.endswith(".deb")]
        assert len(debler) == 1, debler
        cls.deb = os.path.join(cikti, debler[0])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.klasor, ignore_errors=True)

    def paylasilan(self, *parca):
        return os.path.join(self.onek, "share", *parca)

    def test_paketin_dosyalari(self):
        liste = calistir("dpkg-deb", "--contents", self.deb).stdout
        dosyalar = {satir.split()[-1].lstrip(".") for satir in liste.splitlines()}
        beklenen = {
            "/usr/bin/dilekce", "/usr/bin/dilekce-ayar", "/usr/bin/dilekce-bas",
            f"/usr/share/applications/{KIMLIK}.desktop",
            f"/usr/share/mime/packages/{KIMLIK}.xml",
            f"/usr/share/metainfo/{KIMLIK}.metainfo.xml",
            f"/usr/share/icons/hicolor/scalable/apps/{KIMLIK}.svg",
            "/etc/xdg/ulvDinamikRapor_VAV/baglanti.ini",
            "/usr/share/doc/dilekce/copyright", "/usr/share/doc/dilekce/changelog.gz",
        } | {f"/usr/share/icons/hicolor/{b}x{b}/apps/{KIMLIK}.png" for b in BOYUTLAR} | {
            f"/usr/share/man/{dil}man1/{p}.1.gz" for dil in ("", "tr/") for p in PROGRAMLAR}
        self.assertEqual(beklenen - dosyalar, set())
        # Nothing of the build (tests, benchmarks, libraries, headers) goes in.
        fazla = [d for d in dosyalar
                 if d.startswith("/usr/bin/") and d != "/usr/bin/" and d not in beklenen]
        self.assertEqual(fazla, [])
        self.assertFalse([d for d in dosyalar if d.endswith((".a", ".h", ".so"))])

    def test_lintian(self):
        # Debian's package checker has nothing to say: no error, no warning.
        sonuc = subprocess.run(["lintian", "--no-tag-display-limit", self.deb],
                               capture_output=True, text=True)
        bulgular = [s for s in sonuc.stdout.splitlines() if s[:2] in ("E:", "W:")]
        self.assertEqual(bulgular, [], sonuc.stdout + sonuc.stderr)
        self.assertEqual(sonuc.returncode, 0, sonuc.stdout + sonuc.stderr)

    def test_paketin_bagimliliklari(self):
        alanlar = calistir("dpkg-deb", "--field", self.deb, "Package", "Version",
                           "Depends").stdout
        self.assertIn("Package: dilekce", alanlar)
        bagimliliklar = {b.strip().split(" ")[0]
                         for b in alanlar.split("Depends:", 1)[1].split(",")}
        # Named ones (plug-ins, drivers, fonts, Qt's Turkish texts) and those of the shared
        # libraries.
        for paket in ("qt6-qpa-plugins", "qt6-translations-l10n", "qt6-image-formats-plugins",
                      "libpoppler-qt6-3", "libqt6sql6-sqlite",
                      "libqt6sql6-psql", "libqt6sql6-odbc", "tdsodbc", "fonts-liberation2",
                      "libpq5", "libssl3", "libsqlite3-0", "libqt6core6", "libqt6widgets6", "libqt6printsupport6", "zlib1g", "libc6"):
            self.assertIn(paket, bagimliliklar)
        calistir("dpkg-deb", "--ctrl-tarfile", self.deb)
        kontrol = os.path.join(self.klasor, "kontrol")
        calistir("dpkg-deb", "--control", self.deb, kontrol)
        with open(os.path.join(kontrol, "conffiles")) as f:
            self.assertEqual(f.read().split(), ["/etc/xdg/ulvDinamikRapor_VAV/baglanti.ini"])

    def test_dogrulayicilar(self):
        masaustu = self.paylasilan("applications", f"{KIMLIK}.desktop")
        sonuc = subprocess.run(["desktop-file-validate", masaustu], capture_output=True,
                               text=True)
        self.assertEqual((sonuc.returncode, sonuc.stdout), (0, ""))
        sonuc = subprocess.run(["appstreamcli", "validate", "--no-net", "--explain",
                                self.paylasilan("metainfo", f"{KIMLIK}.metainfo.xml")],
                               capture_output=True, text=True)
        self.assertEqual(sonuc.returncode, 0, sonuc.stdout + sonuc.stderr)
        with open(masaustu, encoding="utf-8") as f:
            metin = f.read()
        for satir in ("Exec=dilekce %f", "Name[tr]=Dilekçe Hazırlama", f"MimeType={MIME};",
                      f"Icon={KIMLIK}"):
            self.assertIn(satir, metin.splitlines())
        for b in BOYUTLAR:
            with open(self.paylasilan("icons", "hicolor", f"{b}x{b}", "apps", f"{KIMLIK}.png"),
                      "rb") as f:
                png = f.read(24)
            self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual((int.from_bytes(png[16:20], "big"),
                              int.from_bytes(png[20:24], "big")), (b, b))

    def test_kilavuzlar(self):
        # Each manual page, English and Turkish, renders without a warning and names every
        # option its program's help lists, with the exit statuses.
        import re
        for program in PROGRAMLAR:
            yardim = calistir(os.path.join(self.onek, "bin", program), "--help",
                              ortam=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
            secenekler = set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", yardim))
            self.assertTrue(secenekler, yardim)
            for dil, baslik in (("", "EXIT STATUS"), ("tr", "ÇIKIŞ DURUMU")):
                sayfa = self.paylasilan("man", dil, "man1", f"{program}.1.gz")
                ortam = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
                # Without hyphenation: an option is never broken across lines.
                sonuc = subprocess.run(["man", "--warnings", "--nh", "-E", "UTF-8", "-l", sayfa],
                                       capture_output=True, text=True, env=ortam)
                self.assertEqual((sonuc.returncode, sonuc.stderr), (0, ""), sayfa)
                metin = sonuc.stdout.replace("\u2010", "-")
                self.assertIn(baslik, metin)
                for secenek in secenekler:
                    self.assertIn(secenek, metin, f"{sayfa}: {secenek}")

    def test_ayar_dosyasi_grubun(self):
        # Installed for real: the settings file holding the logins is root's and the group
        # "dilekce"'s (0640); a user outside the group is told so in Turkish, one in the group
        # connects; an upgrade keeps an administrator's edits and mode.
        if os.geteuid() != 0:
            self.skipTest("installing the package needs root")
        if subprocess.run(["dpkg-query", "-W", "-f=${Status}", "dilekce"], capture_output=True,
                          text=True).stdout.startswith("install ok"):
            self.skipTest("the package is installed on this machine: left alone")
        port = os.environ.get("DILEKCE_TEST_PG_PORT")
        if not port:
            self.skipTest("no test PostgreSQL server (run the README's test command)")
        ayar = "/etc/xdg/ulvDinamikRapor_VAV/baglanti.ini"
        yedek = None
        if os.path.exists(ayar):
            st = os.stat(ayar)
            with open(ayar, "rb") as f:
                yedek = (f.read(), st.st_mode, st.st_uid, st.st_gid)
        grup_vardi = subprocess.run(["getent", "group", "dilekce"],
                                    capture_output=True).returncode == 0
        ortam = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        for ad in ("DILEKCE_SQL_KULLANICI", "DILEKCE_SQL_SIFRE", "DILEKCE_ACCESS_SIFRE"):
            ortam.pop(ad, None)
        kur = ["dpkg", "--force-confdef", "--force-confold", "-i", self.deb]
        try:
            if yedek:
                os.remove(ayar)
            calistir(*kur, ortam=ortam)
            st = os.stat(ayar)
            gid = grp.getgrnam("dilekce").gr_gid
            self.assertEqual((stat.S_IMODE(st.st_mode), st.st_uid, st.st_gid), (0o640, 0, gid))

            # The office's login, as an administrator writes it in (mode and group kept).
            with open(ayar, "r+", encoding="utf-8") as f:
                metin = f.read().replace("Kullanici=ChbLvvvyqtvv",
                                         "Kullanici=" + os.environ["DILEKCE_TEST_PG_USER"])
                metin = metin.replace("Sifre=hvkpaz2", "Sifre=")
                f.seek(0)
                f.truncate()
                f.write(metin)
            klasor = os.path.join(self.klasor, "kayit")
            os.makedirs(klasor)
            # A database of its own, its register's tables made by the administrator.
            subprocess.run(["psql", "-h", "127.0.0.1", "-p", port, "-U",
                            os.environ["DILEKCE_TEST_PG_USER"], "-d",
                            os.environ.get("DILEKCE_TEST_PG_DB", "dilekce_test"), "-c",
                            "CREATE DATABASE dilekce_test_paket"], capture_output=True)
            calistir("/usr/bin/dilekce-ayar", "--tip", "4", "--sunucu", f"127.0.0.1:{port}",
                     "--katalog", "dilekce_test_paket",
                     "--cikti", os.path.join(klasor, "winh.stp"), "--tablo-olustur", ortam=ortam)
            hic = pwd.getpwnam("nobody")
            for yol in (self.klasor, klasor, os.path.join(klasor, "winh.stp")):
                os.chown(yol, hic.pw_uid, hic.pw_gid)

            def denetle(*gruplar):
                return subprocess.run(
                    ["setpriv", "--reuid", str(hic.pw_uid), "--regid", str(hic.pw_gid)] +
                    (["--groups", ",".join(gruplar)] if gruplar else ["--clear-groups"]) +
                    ["/usr/bin/dilekce-ayar", "--defter-denetle"],
                    capture_output=True, text=True, cwd=klasor,
                    env=dict(ortam, windir=klasor, HOME=klasor))

            disarida = denetle()
            self.assertEqual(disarida.returncode, 1, disarida.stdout + disarida.stderr)
            self.assertIn(f"{ayar} dosyasını okuma izniniz yok", disarida.stderr)
            self.assertIn('"dilekce" grubunun üyeleri okuyabilir', disarida.stderr)
            icerde = denetle(str(gid))
            self.assertEqual(icerde.returncode, 0, icerde.stdout + icerde.stderr)
            self.assertIn("Defter sağlam", icerde.stdout)

            # An upgrade (the same package again) keeps the edit and the mode the
            # administrator chose.
            os.chmod(ayar, 0o600)
            calistir(*kur, ortam=ortam)
            st = os.stat(ayar)
            self.assertEqual((stat.S_IMODE(st.st_mode), st.st_gid), (0o600, gid))
            with open(ayar, encoding="utf-8") as f:
                self.assertEqual(f.read(), metin)
        finally:
            subprocess.run(["dpkg", "--purge", "dilekce"], capture_output=True, env=ortam)
            if not grup_vardi:
                subprocess.run(["delgroup", "--quiet", "dilekce"], capture_output=True)
            if yedek:
                os.makedirs(os.path.dirname(ayar), exist_ok=True)
                with open(ayar, "wb") as f:
                    f.write(yedek[0])
                os.chmod(ayar, stat.S_IMODE(yedek[1]))
                os.chown(ayar, yedek[2], yedek[3])

    def test_mime_turu(self):
        # The type installed into a temporary XDG data folder, as the package's trigger does.
        calistir("update-mime-database", self.paylasilan("mime"))
        ortam = dict(os.environ, XDG_DATA_HOME=self.paylasilan(),
                     XDG_DATA_DIRS=self.paylasilan() + ":/usr/share")
        for ad in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                   "GNOME_DESKTOP_SESSION_ID"):
            ortam.pop(ad, None)
        sablon = os.path.join(self.klasor, "haciz.vyx")
        with open(sablon, "w", encoding="utf-8") as f:
            f.write('{\n  "bicim": "DilekceSablonu",\n  "surum": 1\n}\n')
        uzantisiz = os.path.join(self.klasor, "uzantisiz")
        shutil.copy(sablon, uzantisiz)
        json = os.path.join(self.klasor, "baska.json")
        with open(json, "w") as f:
            f.write('{"a": 1}\n')
        sorgu = lambda yol: calistir("xdg-mime", "query", "filetype", yol,
                                     ortam=ortam).stdout.strip()
        self.assertEqual(sorgu(sablon), MIME)  # by its name
        self.assertEqual(sorgu(uzantisiz), MIME)  # by its opening marker
        self.assertEqual(sorgu(json), "application/json")
        # And the designer is the program that opens it.
        calistir("update-desktop-database", self.paylasilan("applications"))
        varsayilan = calistir("xdg-mime", "query", "default", MIME, ortam=ortam).stdout
        self.assertEqual(varsayilan.strip(), f"{KIMLIK}.desktop")


if __name__ == "__main__":
    unittest.main()
