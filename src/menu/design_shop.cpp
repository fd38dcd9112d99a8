#include "menu/design_shop.h"

#include <array>

#include "profile/Preferences.h"

namespace design_shop {
namespace {
constexpr std::array<int, 6> kTablePrices = {0, 200, 800, 4000, 6000, 8000};
constexpr std::array<int, 8> kRacketPrices = {0, 200, 800, 1200, 2000, 2000, 10000, 20000};

using Getter = int (Preferences::*)() const;
using Setter = void (Preferences::*)(int);
struct Flag {
    Getter get;
    Setter set;
};
// The flag numbered n tells whether design n - 1 is owned; design 0 has none.
const std::array<Flag, 5> kTableFlags = {{
    {&Preferences::BuyTable2, &Preferences::BuyTable2},
    {&Preferences::BuyTable3, &Preferences::BuyTable3},
    {&Preferences::BuyTable4, &Preferences::BuyTable4},
    {&Preferences::BuyTable5, &Preferences::BuyTable5},
    {&Preferences::BuyTable6, &Preferences::BuyTable6},
}};
const std::array<Flag, 7> kRacketFlags = {{
    {&Preferences::BuyRacket2, &Preferences::BuyRacket2},
    {&Preferences::BuyRacket3, &Preferences::BuyRacket3},
    {&Preferences::BuyRacket4, &Preferences::BuyRacket4},
    {&Preferences::BuyRacket5, &Preferences::BuyRacket5},
    {&Preferences::BuyRacket6, &Preferences::BuyRacket6},
    {&Preferences::BuyRacket7, &Preferences::BuyRacket7},
    {&Preferences::BuyRacket8, &Preferences::BuyRacket8},
}};

const Flag* flag(Kind kind, int design) {
    if (!exists(kind, design) || design == 0) return nullptr;
    return kind == Kind::Table ? &kTableFlags[std::size_t(design - 1)] : &kRacketFlags[std::size_t(design - 1)];
}
}  // namespace

int count(Kind kind) { return kind == Kind::Table ? int(kTablePrices.size()) : int(kRacketPrices.size()); }

bool exists(Kind kind, int design) { return design >= 0 && design < count(kind); }

std::optional<int> price(Kind kind, int design) {
    if (!exists(kind, design) || design == 0) return std::nullopt;
    return kind == Kind::Table ? kTablePrices[std::size_t(design)] : kRacketPrices[std::size_t(design)];
}

bool owned(Kind kind, int design) {
    if (design == 0) return true;
    const Flag* f = flag(kind, design);
    return f && (Preferences::Instance().*(f->get))() == 1;
}

void set_owned(Kind kind, int design) {
    if (const Flag* f = flag(kind, design)) (Preferences::Instance().*(f->set))(1);
}

int in_use(Kind kind) {
    auto& p = Preferences::Instance();
    return kind == Kind::Table ? p.SelectTable() : p.SelectRacket();
}

void set_in_use(Kind kind, int design) {
    auto& p = Preferences::Instance();
    if (kind == Kind::Table) p.SelectTable(design);
    else p.SelectRacket(design);
}

const char* noun(Kind kind) { return kind == Kind::Table ? "table" : "racket"; }

}  // namespace design_shop
