#include "mainwindow/AnaPencere.h"

#include "app/Genel.h"
#include "mainwindow/frmMain.h"

#include <memory>

namespace {
std::unique_ptr<frmMain>& ornek() {
    static std::unique_ptr<frmMain> f;
    return f;
}
} // namespace

frmMain& AnaPencere() {
    std::unique_ptr<frmMain>& f = ornek();
    if (!f) {
        f = std::make_unique<frmMain>();
        QObject::connect(&Genel(), &GenelDurum::bitiyor, &Genel(), [] { anaPencereyiBirak(); });
    }
    return *f;
}

bool anaPencereVar() {
    return ornek() != nullptr;
}

void anaPencereyiBirak() {
    ornek().reset();
}
