#pragma once
// The match scene's short sounds, made as PCM on first use and then shared.
#include <memory>

#include "platform/engine/audio.h"

namespace rf::match_sounds {

std::shared_ptr<const AudioClip> table_bounce();
std::shared_ptr<const AudioClip> racket_hit();
std::shared_ptr<const AudioClip> player_point();
std::shared_ptr<const AudioClip> computer_point();

}  // namespace rf::match_sounds
