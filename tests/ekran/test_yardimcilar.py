"""The helpers' own checks that need no display: finding a sanitizer's report in what the
designer wrote to its standard error."""

import unittest

from ekran import temizleyici_raporu

ASAN = """\
=================================================================
==4321==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020000000f0 at pc 0x55d1
READ of size 8 at 0x6020000000f0 thread T0
    #0 0x55d1 in Tuval::SayfaCiz(bool, bool) canvas/Tuval.cpp:120:9
SUMMARY: AddressSanitizer: heap-use-after-free canvas/Tuval.cpp:120:9 in Tuval::SayfaCiz(bool, bool)
==4321==ABORTING
"""
LSAN = """\
==4321==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 24 byte(s) in 1 object(s) allocated from:
    #0 0x4f1 in operator new(unsigned long)
SUMMARY: AddressSanitizer: 24 byte(s) leaked in 1 allocation(s).
"""
UBSAN = """\
engine/Jetonlar.cpp:88:17: runtime error: signed integer overflow: 2147483647 + 1 cannot be \
represented in type 'int'
SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior engine/Jetonlar.cpp:88:17 in
"""
SINYAL = """\
AddressSanitizer:DEADLYSIGNAL
=================================================================
==4321==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000000 (pc 0x55d1 T0)
"""
QT = """\
QWidget::setWindowModified: The window title does not contain a '[*]' placeholder
The X11 connection broke (error 1). Did the X11 server die?
qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow), sequence: 812, resource id: 2097163
"""


class TemizleyiciRaporuTesti(unittest.TestCase):

    def test_raporun_satirlari(self):
        for ad, metin, beklenen in (
                ("asan", QT + ASAN, [ASAN.splitlines()[1], ASAN.splitlines()[4]]),
                ("lsan", LSAN, [LSAN.splitlines()[0], LSAN.splitlines()[4]]),
                ("ubsan", UBSAN, UBSAN.splitlines()),
                ("sinyal", SINYAL, [SINYAL.splitlines()[0], SINYAL.splitlines()[2]]),
                ("qt", QT, []),
                ("bos", "", [])):
            with self.subTest(ad):
                self.assertEqual(temizleyici_raporu(metin), beklenen)
