#include "app/PdfYolu.h"

#include "app/Genel.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/Dosyalar.h"
#include "engine/RunTimeError.h"

#include <QDir>
#include <QFileInfo>

QString pdfYoluSor(const QString& oneri, const QString& veriDosyasi) {
    FileDialogRequest istek;
    istek.title = QStringLiteral("PDF Olarak Kaydet");
    istek.filter = QStringLiteral("PDF Dosyaları (*.pdf)|*.pdf");
    istek.initialFolder = QDir::homePath();
    istek.fileName = oneri + QStringLiteral(".pdf");
    std::optional<QString> yol = platform().saveFileName(istek);
    if (!yol || yol->isEmpty())
        return QString();
    if (!yol->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        *yol += QStringLiteral(".pdf");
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
