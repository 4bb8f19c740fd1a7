#pragma once

#include "engine/RunTimeError.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

// Keys compare by the upper case of each character, without building upper-case copies.
struct BuyukHarfHash {
    size_t operator()(const QString& s) const noexcept {
        size_t h = 1469598103934665603ull;
        for (QChar c : s)
            h = (h ^ c.toUpper().unicode()) * 1099511628211ull;
        return h;
    }
};
struct BuyukHarfEsit {
    bool operator()(const QString& a, const QString& b) const noexcept {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a.at(i) != b.at(i) && a.at(i).toUpper() != b.at(i).toUpper())
                return false;
        return true;
    }
};

// An ordered, 1-based collection that owns its items; an item may also be reached by a
// key. Keys compare without regard to letter case, as the program's name checks do.
// Small collections find keys by a scan; an index is built once they grow.
// Errors: a position out of range, a missing key, or a key already present.
template <class T> class Koleksiyon {
    struct Kayit {
        std::unique_ptr<T> oge;
        QString anahtar;
    };

public:
    Koleksiyon() = default;
    Koleksiyon(const Koleksiyon&) = delete;
    Koleksiyon& operator=(const Koleksiyon&) = delete;
    virtual ~Koleksiyon() = default;

    int Count() const { return static_cast<int>(kayitlar_.size()); }

    T& Item(int index) const {
        aralikKontrol(index);
        return *kayitlar_[static_cast<size_t>(index - 1)].oge;
    }

    T& Item(const QString& anahtar) const {
        T* oge = bul(anahtar);
        if (!oge)
            hataVer(HataNo::GecersizCagri, QStringLiteral("\"%1\" bulunamadı").arg(anahtar));
        return *oge;
    }

    // The item under a key, or null when there is none.
    T* Bul(const QString& anahtar) const { return bul(anahtar); }

    // The key an item was added under (empty when it has none).
    QString KeyOf(int index) const {
        aralikKontrol(index);
        return kayitlar_[static_cast<size_t>(index - 1)].anahtar;
    }

    void Reserve(int n) { kayitlar_.reserve(static_cast<size_t>(n)); }

    // Iteration in order, for range-for loops.
    class const_iterator {
    public:
        using Ic = typename std::vector<Kayit>::const_iterator;
        explicit const_iterator(Ic it) : it_(it) {}
        T& operator*() const { return *it_->oge; }
        T* operator->() const { return it_->oge.get(); }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return it_ != o.it_; }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }

    private:
        Ic it_;
    };
    const_iterator begin() const { return const_iterator(kayitlar_.begin()); }
    const_iterator end() const { return const_iterator(kayitlar_.end()); }

protected:
    // Appends an item; an empty key adds it without a key.
    T& ekle(std::unique_ptr<T> oge, const QString& anahtar) {
        if (bul(anahtar))
            hataVer(HataNo::AnahtarVar, QStringLiteral("\"%1\"").arg(anahtar));
        T* p = oge.get();
        kayitlar_.push_back(Kayit{std::move(oge), anahtar});
        if (!anahtar.isEmpty() && !dizin_.empty())
            dizin_.emplace(anahtar, p);
        return *p;
    }

    // Puts an item in at a 1-based position (Count() + 1 appends).
    T& yerlestir(std::unique_ptr<T> oge, const QString& anahtar, int konum) {
        if (konum < 1 || konum > Count() + 1)
            hataVer(HataNo::AralikDisi);
        if (bul(anahtar))
            hataVer(HataNo::AnahtarVar, QStringLiteral("\"%1\"").arg(anahtar));
        T* p = oge.get();
        kayitlar_.insert(kayitlar_.begin() + (konum - 1), Kayit{std::move(oge), anahtar});
        if (!anahtar.isEmpty() && !dizin_.empty())
            dizin_.emplace(anahtar, p);
        return *p;
    }

    // Removes the item at a 1-based position and hands it back to the caller.
    std::unique_ptr<T> cikar(int index) {
        aralikKontrol(index);
        auto it = kayitlar_.begin() + (index - 1);
        if (!it->anahtar.isEmpty())
            dizin_.erase(it->anahtar);
        std::unique_ptr<T> oge = std::move(it->oge);
        kayitlar_.erase(it);
        if (!dizinli())
            dizin_.clear();
        return oge;
    }

    int konum(const QString& anahtar) const {
        T* p = &Item(anahtar);
        for (size_t i = 0; i < kayitlar_.size(); ++i)
            if (kayitlar_[i].oge.get() == p)
                return static_cast<int>(i) + 1;
        return 0; // not reached: Item raised the error already
    }

private:
    static constexpr size_t kDizinSiniri = 8;

    bool dizinli() const { return kayitlar_.size() > kDizinSiniri; }

    T* bul(const QString& anahtar) const {
        if (anahtar.isEmpty())
            return nullptr;
        if (dizinli()) {
            if (dizin_.empty())
                for (const Kayit& k : kayitlar_)
                    if (!k.anahtar.isEmpty())
                        dizin_.emplace(k.anahtar, k.oge.get());
            auto it = dizin_.find(anahtar);
            return it == dizin_.end() ? nullptr : it->second;
        }
        const BuyukHarfEsit esit;
        for (const Kayit& k : kayitlar_)
            if (esit(k.anahtar, anahtar))
                return k.oge.get();
        return nullptr;
    }

    void aralikKontrol(int index) const {
        if (index < 1 || index > Count())
            hataVer(HataNo::AralikDisi);
    }

    std::vector<Kayit> kayitlar_;
    // Built on the first lookup once the collection is large, then kept up to date.
    mutable std::unordered_map<QString, T*, BuyukHarfHash, BuyukHarfEsit> dizin_;
};
