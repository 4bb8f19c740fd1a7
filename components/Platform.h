#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

// The forms of the message box component and the results callers test.
namespace MesajTipi {
constexpr int Bilgi = 1;          // notice with one OK button
constexpr int EvetHayir = 2;      // Yes/No question
constexpr int EvetHayirIptal = 3; // Yes/No/Cancel question
} // namespace MesajTipi

namespace MesajSonucu {
constexpr int Kapatildi = 0; // closed without choosing (Yes/No form)
constexpr int Iptal = 2;
constexpr int Evet = 3;
constexpr int Hayir = 4;
constexpr int Tamam = 1;
} // namespace MesajSonucu

// What a file dialog is asked with. The filter uses the "Name|*.ext;*.ext2|..." form.
struct FileDialogRequest {
    QString title;
    QString filter;
    QString initialFolder;
    QString fileName;
};

// Every modal question and platform dialog of the program goes through this interface,
// so that every path can be driven without a display. The production implementation
// shows real dialogs; tests install a scripted double.
class Platform {
public:
    virtual ~Platform();

    // The plain system message box with one OK button and no title of its own.
    virtual void plainMessage(const QString& text) = 0;
    // The message box component: form 1, 2 or 3; returns 1 (OK), 3, 4, 2, or 0 when a
    // Yes/No question was closed without an answer.
    virtual int messageBox(int form, const QString& text) = 0;
    // The text input box; empty text when cancelled.
    virtual QString inputText(const QString& prompt, const QString& title,
                              const QString& defaultText) = 0;
    // File dialogs; no value when cancelled.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // The colour chooser, colours as 24-bit blue-green-red numbers; no value when cancelled.
    virtual std::optional<int> chooseColor(const QString& title, int initialColor) = 0;
    // The system's print dialog on a printer set up by the caller, offering pages
    // 1..pageCount; the user's choices (printer, copies, pages) are left on the printer.
    // False when cancelled.
    virtual bool printDialog(QPrinter& printer, const QString& title, int pageCount) = 0;
    // The system's default printer, empty when there is none.
    virtual QString defaultPrinterName() = 0;
    // The printers the system knows, by name.
    virtual QStringList printerNames() = 0;
    // The installed screen fonts, in the order the system lists them.
    virtual QStringList screenFonts() = 0;
};

// The platform in use. Until one is installed the production implementation is used.
Platform& platform();
// Installs a platform (not owned) and returns the previous one; nullptr restores the default.
Platform* setPlatform(Platform* p);

// "Name|*.a;*.b|Name2|*.c" -> "Name (*.a *.b);;Name2 (*.c)" for Qt's file dialogs.
QString qtFileFilter(const QString& filter);
