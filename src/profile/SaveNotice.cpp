/*
 * Polls the store on each update and switches the notice only when its state differs.
 */
#include "profile/SaveNotice.h"

#include "platform/engine/object.h"
#include "platform/engine/store_service.h"

void SaveNotice::update() {
    if (!Notice) return;
    const bool unsaved = rf::store().progress_unsaved();
    if (Notice->active_self() != unsaved) Notice->set_active(unsaved);
}
