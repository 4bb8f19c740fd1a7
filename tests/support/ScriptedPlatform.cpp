#include "tests/support/ScriptedPlatform.h"

void ScriptedPlatform::plainMessage(const QString& text) {
    calls.append({QStringLiteral("plain"), 0, text, {}, {}});
}

int ScriptedPlatform::messageBox(int form, const QString& text) {
    calls.append({QStringLiteral("message"), form, text, {}, {}});
    if (form == MesajTipi::Bilgi)
        return messageAnswers.isEmpty() ? MesajSonucu::Tamam : messageAnswers.dequeue();
    if (messageAnswers.isEmpty()) {
        unexpected << QStringLiteral("message: ") + text;
        return 0;
    }
    return messageAnswers.dequeue();
}

QString ScriptedPlatform::inputText(const QString& prompt, const QString& title,
                                    const QString& defaultText) {
    calls.append({QStringLiteral("input"), 0, prompt, title, defaultText});
    if (inputAnswers.isEmpty()) {
        unexpected << QStringLiteral("input: ") + prompt;
        return QString();
    }
    return inputAnswers.dequeue();
}

std::optional<QString> ScriptedPlatform::file(const QString& kind, const FileDialogRequest& r) {
    calls.append({kind, 0, r.title, r.initialFolder + QLatin1Char('|') + r.fileName, r.filter});
    if (fileAnswers.isEmpty()) {
        unexpected << kind + QStringLiteral(": ") + r.title;
        return std::nullopt;
    }
    return fileAnswers.dequeue();
}

std::optional<QString> ScriptedPlatform::openFileName(const FileDialogRequest& r) {
    return file(QStringLiteral("open"), r);
}

std::optional<QString> ScriptedPlatform::saveFileName(const FileDialogRequest& r) {
    return file(QStringLiteral("save"), r);
}

std::optional<int> ScriptedPlatform::chooseColor(const QString& title, int initialColor) {
    calls.append({QStringLiteral("color"), 0, title, {}, QString::number(initialColor)});
    if (colorAnswers.isEmpty()) {
        unexpected << QStringLiteral("color: ") + title;
        return std::nullopt;
    }
    return colorAnswers.dequeue();
}

bool ScriptedPlatform::printDialog(QPrinter& printer, const QString& title, int pageCount) {
    calls.append({QStringLiteral("print"), pageCount, title, {}, {}});
    if (printAnswers.isEmpty()) {
        unexpected << QStringLiteral("print: ") + title;
        return false;
    }
    printAnswers.dequeue()(printer);
    return true;
}

QStringList ScriptedPlatform::texts(const QString& kind) const {
    QStringList t;
    for (const Call& c : calls)
        if (c.kind == kind)
            t << c.text;
    return t;
}

void ScriptedPlatform::clear() {
    calls.clear();
    unexpected.clear();
}

ScopedPlatform::ScopedPlatform() : previous_(setPlatform(&p)) {}
ScopedPlatform::~ScopedPlatform() {
    setPlatform(previous_);
}
