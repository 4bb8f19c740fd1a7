#pragma once

#include "engine/Birlestirme.h"

#include <QList>
#include <QString>
#include <QTextStream>

// The check's report, written as it goes: one line (or JSON object) per finding, then the
// totals. As JSON it is exactly one document whatever happens, a run that could not start
// included:
//   {"bulgular": [{"kayit", "satir", "tur", "hata", "sayfa", "saha", "parametre", "sutun",
//                  "aciklama"}, ...],
//    "kayitSayisi", "hataSayisi", "uyariSayisi",
//    "veriHatasi": text or null, "hata": text or null, "durum": "temiz"|"uyari"|"hata"}
class DenetimRaporu {
public:
    DenetimRaporu(QTextStream& cikti, bool json);

    // One record's findings.
    void kayit(const VeriKaydi& k, const QList<Bulgu>& bulgular);

    // The totals and the exit status. `veriHatasi`: the data could not be read on;
    // `hata`: the check could not be made at all (template, files, options).
    int bitir(const QString& veriHatasi, const QString& hata = QString());

    // A whole JSON report for a run stopped before it began (a usage error).
    static int yalnizHata(QTextStream& cikti, const QString& hata);

private:
    QTextStream& cikti_;
    bool json_;
    bool ilk_ = true;
    qint64 kayitlar_ = 0, hatalar_ = 0, uyarilar_ = 0;
};
