/*
 * Callers of Instance share one heap object, so a stake outlives whoever set it.
 */
#include "common/MatchingHandler.h"

MatchingHandler* MatchingHandler::instance_ = nullptr;

MatchingHandler& MatchingHandler::Instance() {
    if (!instance_) instance_ = new MatchingHandler();
    return *instance_;
}
