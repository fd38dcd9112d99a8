/*
 * Hands every caller the same lazily built record through a static pointer.
 */
#include "match/GameManager.h"

GameManager* GameManager::instance_ = nullptr;

GameManager& GameManager::Instance() {
    if (!instance_) instance_ = new GameManager();
    return *instance_;
}
