#pragma once
// The process-wide ad networks, like the SDKs of a phone: the runner installs them before the
// first scene; until then (and in tests that install none) they are networks that never fill.
#include <memory>

#include "platform/ads/mobile_ads.h"
#include "platform/ads/video_ads.h"

namespace rf::ads {

MobileAds& mobile_ads();
VideoAds& video_ads();
/// Replaces the process-wide networks; null puts back the ones that never fill.
void set_mobile_ads(std::shared_ptr<MobileAds> network);
void set_video_ads(std::shared_ptr<VideoAds> network);

}  // namespace rf::ads
