#pragma once
// The table and racket designs as the shop sees them: how many there are, what each costs, and
// which are owned and in use, read from and written to the profile. Design 0 of each kind is
// owned from the start and never sold. The designs themselves are the rows of common/designs.h.
#include <optional>

#include "common/designs.h"

namespace design_shop {

using Kind = designs::Kind;

/// The rows of the kind's table: 6 tables, 8 rackets.
int count(Kind kind);
/// The price of a design that is for sale (1 .. count - 1); nothing for design 0 or outside.
std::optional<int> price(Kind kind, int design);
/// Whether `design` is a design of this kind at all (0 .. count - 1).
bool exists(Kind kind, int design);
/// Design 0 always; the others when their profile flag is exactly 1.
bool owned(Kind kind, int design);
/// Sets the profile flag of a design that is for sale (the profile saves, unless batched).
void set_owned(Kind kind, int design);
int in_use(Kind kind);
void set_in_use(Kind kind, int design);
/// "table" or "racket", for log lines.
const char* noun(Kind kind);

}  // namespace design_shop
