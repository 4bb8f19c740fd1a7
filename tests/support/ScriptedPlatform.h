#pragma once

#include "components/Platform.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// A platform for tests: records every call with its texts and answers from queues.
// A call without a queued answer is recorded as unexpected and gets a neutral answer
// (OK for a notice, 0 for a question, cancel for a dialog).
class ScriptedPlatform : public Platform {
public:
    struct Call {
        QString kind; // "plain", "message", "input", "open", "save", "color"
        int form = 0;
        QString text;
        QString title;
        QString extra; // default text, filter, initial colour...
    };

    QList<Call> calls;
    QStringList unexpected;
    QQueue<int> messageAnswers;
    QQueue<QString> inputAnswers;
    QQueue<std::optional<QString>> fileAnswers;
    QQueue<std::optional<int>> colorAnswers;
    QQueue<std::function<void(QPrinter&)>> printAnswers;
    QString printerName;
    QStringList fonts{QStringLiteral("Arial"), QStringLiteral("Courier New"),
                      QStringLiteral("Times New Roman TUR"), QStringLiteral("Verdana")};

    void plainMessage(const QString& text) override;
    int messageBox(int form, const QString& text) override;
    QString inputText(const QString& prompt, const QString& title,
                      const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<int> chooseColor(const QString& title, int initialColor) override;
    // The print dialog: the next queued answer sets the printer up as a user would
    // (output, copies, pages) and returns true; none queued is a cancel.
    bool printDialog(QPrinter& printer, const QString& title, int pageCount) override;
    QString defaultPrinterName() override { return printerName; }
    QStringList printerNames() override {
        return printerName.isEmpty() ? QStringList() : QStringList{printerName};
    }
    QStringList screenFonts() override { return fonts; }

    // The texts of the calls of one kind, in order.
    QStringList texts(const QString& kind) const;
    void clear();

private:
    std::optional<QString> file(const QString& kind, const FileDialogRequest& r);
};

// Installs a ScriptedPlatform for the lifetime of the object.
class ScopedPlatform {
public:
    ScopedPlatform();
    ~ScopedPlatform();
    ScriptedPlatform p;

private:
    Platform* previous_;
};
