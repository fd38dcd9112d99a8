/*
 * Each frame reads the animator's flag and turns accumulated game time into a step number, which
 * picks the lit dot and the height of the coin stack.
 */
#include "menu/SearchAnimation.h"

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"

namespace {
void show(rf::GameObject* o, bool on) {
    if (o) o->set_active(on);
}
}  // namespace

void SearchAnimation::update() {
    const bool found = Controller && Controller->get_bool("isSelected");
    show(Found, found);
    clock_ += engine().delta_time();
    // At 0.25 seconds per step, a clock of 1.1 gives step 4, which lights dot 1 of 3.
    const int step = StepSeconds > 0 ? int(clock_ / StepSeconds) : 0;
    for (std::size_t i = 0; i < Dots.size(); ++i) {
        rf::GameObject* dot = Dots[i];
        show(dot, !found);
        if (!dot || dot->children().size() < 2) continue;
        const bool lit = !Dots.empty() && std::size_t(step) % Dots.size() == i;
        show(dot->child(0), !lit);
        show(dot->child(1), lit);
    }
    for (std::size_t i = 0; i < Coins.size(); ++i)
        show(Coins[i], Coins.empty() ? false : i <= std::size_t(step) % Coins.size());
}
