#pragma once
// The match scene's sound objects. Background_SFX and CoundDownSFX sound while they are active;
// the record only points at scene content and owns nothing.
#include <memory>

namespace rf {
class GameObject;
class AudioSource;
struct AudioClip;
}

struct SFX_Objects {
    rf::GameObject* Background_SFX = nullptr;
    rf::AudioSource* FXAudioSource = nullptr;
    std::shared_ptr<const rf::AudioClip> LevelCompleteSFX;
    std::shared_ptr<const rf::AudioClip> LevelFailedSFX;
    rf::GameObject* CoundDownSFX = nullptr;
};
