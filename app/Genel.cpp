#include "app/Genel.h"

#include <QtGlobal>

namespace {
std::unique_ptr<GenelDurum>& ornek() {
    static std::unique_ptr<GenelDurum> g;
    return g;
}
} // namespace

GenelDurum::GenelDurum() = default;

GenelDurum::~GenelDurum() {
    // Observers go first: they point into the document.
    emit bitiyor();
}

void GenelDurum::raporuDegistir(std::unique_ptr<Rapor> yeni) {
    // The new document is observed before the old one goes, so that nothing is left
    // pointing at it.
    std::unique_ptr<Rapor> eski = std::move(AktifRapor);
    AktifRapor = std::move(yeni);
    emit belgeDegisti();
    eski.reset();
}

GenelDurum& Genel() {
    Q_ASSERT(ornek());
    return *ornek();
}

bool genelDurumVar() {
    return ornek() != nullptr;
}

GenelDurum& genelDurumuKur() {
    ornek().reset();
    ornek() = std::make_unique<GenelDurum>();
    return *ornek();
}

void genelDurumuBirak() {
    ornek().reset();
}
