/*
 * Joins the fixed design tables with the player's profile: existence and price come from the
 * tables, ownership and the choice in use from the profile.
 */
#include "menu/design_shop.h"

#include "common/designs.h"
#include "profile/Preferences.h"

namespace design_shop {

int count(Kind kind) { return int(designs::of(kind).size()); }

bool exists(Kind kind, int design) { return designs::exists(kind, design); }

std::optional<int> price(Kind kind, int design) {
    // The qualified name is needed because Kind belongs to designs, so a plain call would also
    // consider designs::exists. Checking first keeps the index below within the table.
    if (!design_shop::exists(kind, design) || design == 0) return std::nullopt;
    return designs::of(kind)[std::size_t(design)].price;
}

bool owned(Kind kind, int design) {
    if (design == 0) return true;
    return design_shop::exists(kind, design) && Preferences::Instance().Owned(kind, design) == 1;
}

void set_owned(Kind kind, int design) {
    if (design_shop::exists(kind, design) && design != 0) Preferences::Instance().Owned(kind, design, 1);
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

const char* noun(Kind kind) { return designs::noun(kind); }

}  // namespace design_shop
