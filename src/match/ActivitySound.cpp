#include "match/ActivitySound.h"

#include "platform/engine/audio.h"
#include "platform/engine/object.h"

void ActivitySound::watch(rf::AudioSource& source) { watched_.push_back({&source, false}); }

void ActivitySound::late_update() {
    for (auto& w : watched_) {
        const bool showing = w.source->object().active_in_hierarchy();
        if (showing && !w.sounding) w.source->play();
        if (!showing && w.sounding) w.source->stop();
        w.sounding = showing;
    }
}

void ActivitySound::on_destroy() {
    // The watched sources may already be gone when the whole scene unloads; they stop their own
    // voices as they go.
    watched_.clear();
}
