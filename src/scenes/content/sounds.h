#pragma once
// The game's sounds, synthesised: mono 16-bit PCM at 44100 Hz. Each clip is made on first use
// and then shared, its samples when they are first wanted (AudioClip::pcm); call from the main
// thread.
#include <memory>

#include "platform/engine/audio.h"

namespace rf::content {

using ClipRef = std::shared_ptr<const AudioClip>;

/// The ball on the table: a short bright click (0.06 s).
ClipRef table_hit_sound();
/// The ball off a racket: a hollow knock, lower than the table (0.09 s).
ClipRef racket_hit_sound();
/// The ball on the floor: a dull thud (0.12 s).
ClipRef ground_hit_sound();
/// A point for the player: a rising two-note chime (0.35 s).
ClipRef player_point_sound();
/// A point for the computer: a falling two-note chime (0.35 s).
ClipRef computer_point_sound();
/// The level won: a major arpeggio (1.2 s).
ClipRef level_complete_sound();
/// The level lost: a slow falling minor line (1.3 s).
ClipRef level_failed_sound();
/// The last seconds of a timed level: one beep and silence, 1 s, made to loop.
ClipRef countdown_sound();
/// The match's music: a calm four-chord loop (8 s), made to loop.
ClipRef background_music();
/// The menu's music: slower and softer than the match's, a pad over a bass note a bar (12 s),
/// made to loop.
ClipRef menu_music();

/// The volume either music plays at, under the effects.
inline constexpr float kMusicVolume = 0.45f;

}  // namespace rf::content
