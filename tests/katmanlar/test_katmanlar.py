"""The layer check itself: it must refuse a folder that includes one above it, however the
include is written."""

import os
import subprocess
import sys
import unittest

BURASI = os.path.dirname(os.path.abspath(__file__))
BETIK = os.path.join(BURASI, "..", "..", "scripts", "katmanlar.py")


class KatmanDenetimi(unittest.TestCase):

    def test_yukari_ekleme_reddedilir(self):
        sonuc = subprocess.run([sys.executable, BETIK, os.path.join(BURASI, "fikstur")],
                               capture_output=True, text=True)
        self.assertEqual(sonuc.returncode, 1, sonuc.stdout)
        self.assertIn("HATA engine -> mainwindow izinli değil: engine/Motor.h", sonuc.stdout)
        self.assertIn("HATA döngü: engine -> mainwindow -> engine", sonuc.stdout)


if __name__ == "__main__":
    unittest.main()
