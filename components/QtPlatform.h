#pragma once

#include "components/Platform.h"

// The platform as the user sees it: Qt's dialogs with Turkish buttons, our message box
// window, the system's printers and fonts.
class QtPlatform : public Platform {
public:
    void plainMessage(const QString& text) override;
    int messageBox(int form, const QString& text) override;
    QString inputText(const QString& prompt, const QString& title,
                      const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<int> chooseColor(const QString& title, int initialColor) override;
    bool printDialog(QPrinter& printer, const QString& title, int pageCount) override;
    QString defaultPrinterName() override;
    QStringList printerNames() override;
    QStringList screenFonts() override;
    // Family names without the foundry tags the font database adds, each once.
    static QStringList aileAdlari(const QStringList& adlar);
};

// Colour conversions between the stored blue-green-red numbers and Qt colours.
class QColor;
QColor renktenQColor(int bgr);
int qColordanRenk(const QColor& c);
