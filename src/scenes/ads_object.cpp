#include "scenes/ads_object.h"

#include "ads/AdsCallingScript.h"
#include "ads/VideoNotice.h"
#include "platform/engine/engine.h"
#include "rally_settings.h"
#include "scenes/content/ui_kit.h"

namespace rf {

GameObject& build_ads_object(Engine& e) {
    GameObject& ads = e.create("ads");
    // The wait pop-up is a child, so it survives scene loads with the dispatcher that shows it.
    GameObject& popup = content::modal_panel(e, "popUp", 520, 200);
    popup.set_parent(&ads);
    content::ui_label(e, "Wait", {380, 300, 520, 120}, "Please wait...", 40, &popup);

    auto& notice = ads.add<VideoNotice>();
    auto& script = ads.add<AdsCallingScript>();
    script.appId = settings::kAdAppId;
    script.BannerId = settings::kAdBannerId;
    script.interId = settings::kAdInterstitialId;
    script.RwrdVideoId = settings::kAdRewardedId;
    script.TestAD = settings::kAdTestMode;
    script.isSmartBanner = true;   // the standard 320 x 50 size, should anything ask for a banner
    script.Banner_onDown = true;
    script.useIntertitial = true;
    script.useRwrdVideo = true;
    script.popUp_ = &popup;
    script.notice_ = &notice;
    return ads;
}

}  // namespace rf
