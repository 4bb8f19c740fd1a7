"""The installed designer on a desktop: started from its menu entry and by opening a template
file as a file manager does, on the user's own default database; the recent templates
reached with the keyboard; the system's print dialog."""

import os
import signal
import subprocess

from ekran import EkranTesti, Oturum, bekle

DERLEME = os.environ.get("DILEKCE_DERLEME", "")
KIMLIK = "tr.com.dilekce.Tasarimci"


class MasaustuOturumu(Oturum):
    """The designer installed into the session's folder and started by the desktop's tools,
    with no "windir" and no machine record: the user's own default is made on first start."""

    def __init__(self, test):
        if not DERLEME:
            test.skipTest("DILEKCE_DERLEME does not name the build folder")
        super().__init__(test, veritabani=None)
        self.ortam.pop("windir")
        self.onek = os.path.join(self.klasor, "kur")
        subprocess.run(["cmake", "--install", DERLEME, "--prefix", self.onek], check=True,
                       stdout=subprocess.DEVNULL)
        self.paylasilan = os.path.join(self.onek, "share")
        subprocess.run(["update-mime-database", os.path.join(self.paylasilan, "mime")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["update-desktop-database",
                        os.path.join(self.paylasilan, "applications")], check=True)
        self.ortam.update({
            "PATH": os.path.join(self.onek, "bin") + ":" + os.environ["PATH"],
            "XDG_DATA_DIRS": self.paylasilan + ":/usr/share",
        })
        for ad in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                   "GNOME_DESKTOP_SESSION_ID"):
            self.ortam.pop(ad, None)
        self.program = os.path.join(self.onek, "bin", "dilekce")
        self.tasarimci = None

    def masaustunden(self, *komut):
        """Runs a desktop tool that starts the designer, and waits for its main window. The
        designer writes to the tool's standard error, which the session keeps."""
        self.surec = self.surec_baslat(list(komut), ad=f"{komut[0]} ve başlattığı dilekce",
                                       start_new_session=True)
        return self.ana_pencereyi_bekle()

    def uygulama(self):
        # The designer is the tool's child (or no longer related to it): it is found by the
        # installed program it runs.
        import pyatspi
        masaustu = pyatspi.Registry.getDesktop(0)
        for i in range(masaustu.childCount):
            a = masaustu[i]
            try:
                pid = a.get_process_id()
                if os.readlink(f"/proc/{pid}/exe") == self.program:
                    self.tasarimci = pid
                    return a
            except Exception:
                continue
        return None

    def canli(self):
        return self.tasarimci is not None and os.path.exists(f"/proc/{self.tasarimci}")

    def bitir(self):
        if self.tasarimci and self.canli():
            os.kill(self.tasarimci, signal.SIGKILL)
        if self.surec and self.surec.poll() is None:
            os.killpg(self.surec.pid, signal.SIGKILL)
        super().bitir()

    def kisisel_kayit(self):
        return os.path.join(self.ortam["XDG_DATA_HOME"], "dilekce", "winh.stp")


class MasaustuTesti(EkranTesti):

    def test_sablon_dosyasi_acilinca_tasarimci_onu_acar(self):
        # What a double-click in a file manager does: the desktop's default for the file's
        # type, found by its type, started on the file.
        o = MasaustuOturumu(self)
        sablon = o.sablon_dosyasi(os.path.join(o.klasor, "haciz.vyx"), ad="Haciz")
        o.masaustunden("xdg-open", sablon)
        bekle(lambda: o.baslik() == f"Dilekçe Hazırlama - [{sablon}]", aciklama="başlık")
        self.assertTrue(os.path.isfile(o.kisisel_kayit()))
        self.assertTrue(os.path.isfile(os.path.join(os.path.dirname(o.kisisel_kayit()),
                                                    "sablonlar.db")))

    def test_menu_girisi_tasarimciyi_baslatir(self):
        o = MasaustuOturumu(self)
        o.masaustunden("gio", "launch",
                       os.path.join(o.paylasilan, "applications", f"{KIMLIK}.desktop"))
        self.assertEqual(o.baslik(), "Dilekçe Hazırlama")
        self.assertTrue(os.path.isfile(o.kisisel_kayit()))

    def test_son_kullanilanlar_klavyeyle(self):
        # A template opened once comes back from Dosya > Son Kullanılanlar by its mnemonics.
        o = Oturum(self)
        sablon = o.sablonla_baslat("son.vyx", ad="Son")
        o.surec.kill()
        o.surec.wait(10)
        o.baslat()
        self.assertEqual(o.baslik(), "Dilekçe Hazırlama")
        o.tus("alt+d")
        o.tus("s")
        o.tus("1")
        bekle(lambda: o.baslik() == f"Dilekçe Hazırlama - [{sablon}]", aciklama="başlık")

    def test_yazdir_diyalogu(self):
        # Ctrl+P opens the system's print dialog; Escape leaves it with nothing printed.
        o = Oturum(self)
        o.sablonla_baslat("baski.vyx", [{"ad": "M", "tip": 4, "k": (50, 50, 300, 90),
                                         "icerik": "Yazdır"}])
        o.tus("ctrl+p")
        o.pencere("Yazdır")
        o.tus("Escape")
        o.pencere_yok("Yazdır")
        # Nothing came after it: the next Ctrl+P reaches the main window, which opens the
        # dialog again, alone beside it.
        o.tus("ctrl+p")
        yazdir = o.pencere("Yazdır")
        self.assertEqual([p.name for p in o.pencereler()], [o.ana.name, yazdir.name])
        o.tus("Escape")
        o.pencere_yok("Yazdır")
        self.assertTrue(o.canli())
