#include "components/QtPlatform.h"

#include "components/MesajKutusuPenceresi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
const QString kProgramAdi = QStringLiteral("Dilekçe Hazırlama");

QString baslangicYolu(const FileDialogRequest& r) {
    if (r.fileName.isEmpty())
        return r.initialFolder;
    if (r.initialFolder.isEmpty() || QDir::isAbsolutePath(r.fileName))
        return r.fileName;
    return QDir(r.initialFolder).filePath(r.fileName);
}
} // namespace

QColor renktenQColor(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int qColordanRenk(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void QtPlatform::plainMessage(const QString& text) {
    QMessageBox kutu(QMessageBox::NoIcon, kProgramAdi, MesajKutusuPenceresi::ekranMetni(text),
                     QMessageBox::Ok, QApplication::activeWindow());
    kutu.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    kutu.exec();
}

int QtPlatform::messageBox(int form, const QString& text) {
    MesajKutusuPenceresi pencere(form, text);
    return pencere.exec();
}

QString QtPlatform::inputText(const QString& prompt, const QString& title,
                              const QString& defaultText) {
    QInputDialog d(QApplication::activeWindow());
    d.setWindowTitle(title);
    d.setLabelText(prompt);
    d.setTextValue(defaultText);
    d.setOkButtonText(QStringLiteral("Tamam"));
    d.setCancelButtonText(QStringLiteral("İptal"));
    return d.exec() == QDialog::Accepted ? d.textValue() : QString();
}

std::optional<QString> QtPlatform::openFileName(const FileDialogRequest& r) {
    const QString yol = QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title,
                                                     baslangicYolu(r), qtFileFilter(r.filter));
    if (yol.isEmpty())
        return std::nullopt;
    return yol;
}

std::optional<QString> QtPlatform::saveFileName(const FileDialogRequest& r) {
    // The program asks its own overwrite question.
    const QString yol = QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title,
                                                     baslangicYolu(r), qtFileFilter(r.filter),
                                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (yol.isEmpty())
        return std::nullopt;
    return yol;
}

std::optional<int> QtPlatform::chooseColor(const QString& title, int initialColor) {
    const QColor c =
        QColorDialog::getColor(renktenQColor(initialColor), QApplication::activeWindow(), title);
    if (!c.isValid())
        return std::nullopt;
    return qColordanRenk(c);
}

bool QtPlatform::printDialog(QPrinter& printer, const QString& title, int pageCount) {
    QPrintDialog diyalog(&printer, QApplication::activeWindow());
    diyalog.setWindowTitle(title);
    diyalog.setMinMax(1, pageCount);
    diyalog.setOptions(QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintCollateCopies |
                       QAbstractPrintDialog::PrintShowPageSize);
    return diyalog.exec() == QDialog::Accepted;
}

QString QtPlatform::defaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

QStringList QtPlatform::printerNames() {
    return QPrinterInfo::availablePrinterNames();
}

QStringList QtPlatform::screenFonts() {
    return aileAdlari(QFontDatabase::families());
}

QStringList QtPlatform::aileAdlari(const QStringList& adlar) {
    // A family that several foundries provide is listed once per foundry ("C059 [UKWN]");
    // the user chooses a family, which is what a field stores and painting looks up.
    QStringList aileler;
    for (QString ad : adlar) {
        const qsizetype kose = ad.indexOf(QStringLiteral(" ["));
        if (kose > 0 && ad.endsWith(QLatin1Char(']')))
            ad.truncate(kose);
        aileler << ad;
    }
    aileler.removeDuplicates();
    return aileler;
}
