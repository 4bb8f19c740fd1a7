#include "app/PdfYolu.h"

#include "app/Genel.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/Dosyalar.h"
#include "engine/RunTimeError.h"

#include <QDir>
#include <QFileInfo>

QString kayitYoluSor(const QString& baslik, const QString& tur, const QString& uzanti,
                     const QString& oneri, const QString& veriDosyasi) {
    FileDialogRequest istek;
    istek.title = baslik;
    istek.filter = QStringLiteral("%1 Dosyaları (*%2)|*%2").arg(tur, uzanti);
    istek.initialFolder = QDir::homePath();
    istek.fileName = oneri + uzanti;
    std::optional<QString> yol = platform().saveFileName(istek);
    if (!yol || yol->isEmpty())
        return QString();
    if (!yol->endsWith(uzanti, Qt::CaseInsensitive))
        *yol += uzanti;
    try {
        Dosyalar::ciktiOlabilir(*yol,
                                {{Genel().AktifDosya, QStringLiteral("açık şablonun dosyası")},
                                 {veriDosyasi, QStringLiteral("veri dosyası")}});
    } catch (const RunTimeError& e) {
        Bildir(e.description());
        return QString();
    }
    if (QFileInfo(*yol).isFile() &&
        EvetHayirSor(*yol + QStringLiteral(" adlı bir dosya zaten var. Üzerine kaydetmek "
                                           "istiyor musunuz ?")) != MesajSonucu::Evet)
        return QString();
    return *yol;
}

QString pdfYoluSor(const QString& oneri, const QString& veriDosyasi) {
    return kayitYoluSor(QStringLiteral("PDF Olarak Kaydet"), QStringLiteral("PDF"),
                        QStringLiteral(".pdf"), oneri, veriDosyasi);
}
