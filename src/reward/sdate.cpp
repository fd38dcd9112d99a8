#include "reward/sdate.h"

#include <cstdint>
#include <cstdio>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui.h"
#include "platform/net/http_get.h"
#include "profile/store_keys.h"
#include "reward/date_reply.h"
#include "rally_settings.h"

namespace {

/// A reply fit for one log line: printable ASCII kept, anything else as \xNN, length bounded.
std::string loggable_reply(const std::string& reply) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < reply.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(reply[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += char(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    out += reply.size() > kShown ? "\"... (" + std::to_string(reply.size()) + " bytes)" : "\"";
    return out;
}

}  // namespace

void sdate::awake() {
    expose_sequence("WaitToGet", [this](const rf::MessageArg&) { return WaitToGet(); });
    expose_sequence("getTime", [this](const rf::MessageArg&) { return getTime(); });
    expose("closs", [this] { closs(); });
}

void sdate::update() {
    if (bilawaja) return;
    if (StartsWith && !StartsWith->active_in_hierarchy()) return;
    bilawaja = true;
    // A reward announced on an earlier visit and never collected is shown again first; this
    // visit's check waits for the next one, which still finds every later day due.
    if (rf::store().get_int(store_keys::rewardPending) == 1) {
        RewardGiven();
        return;
    }
    start_sequence("WaitToGet");
}

rf::Sequence sdate::WaitToGet() {
    co_await rf::wait_seconds(wait_seconds);
    start_sequence("getTime");
}

rf::Sequence sdate::getTime() {
    rf::HttpOptions options;
    options.timeout_seconds = request_seconds;
    options.body_cap_bytes = std::size_t(rf::settings::kHttpBodyCapBytes);
    // A service that compresses its reply still means the same date.
    options.decode_content = true;
    request_ = std::make_unique<rf::HttpGet>(service_address, options);
    // Polled once per frame: the menu keeps running while the reply is on its way.
    rf::HttpGet* request = request_.get();
    co_await rf::wait_until([request] { return request->poll(); });
    cdate = request->body();
    const bool ok = request->ok();
    request_.reset();
    CheckReply(ok);
}

void sdate::CheckReply(bool request_ok) {
    // A failed request has already logged why, and its body is empty: no reward today.
    if (!request_ok) return;
    const auto date = parse_date_reply(cdate);
    if (!date) {
        rf::log_error("The date service's reply holds no real date: " + loggable_reply(cdate));
        return;
    }
    // A date far ahead of the device's own clock is a service gone wrong: stored, it would hold
    // back every reward until that day came. Two days leave room for time zones and a clock
    // that is a little behind.
    const std::int64_t device_day = engine().app().utc_seconds_now() / 86400;
    if (days_since_1970(*date) > device_day + kDaysAheadAllowed) {
        rf::log_error("The date service's date " + loggable_reply(cdate) +
                      " is more than two days after this device's clock: no reward, nothing stored");
        return;
    }
    year = date->year;
    month = date->month;
    day = date->day;
    auto& store = rf::store();
    const CalendarDate last{store.get_int(store_keys::year), store.get_int(store_keys::month),
                            store.get_int(store_keys::day)};
    // Whole dates: a service that steps back a day, or alternates two dates, pays nothing.
    if (*date <= last) {
        rf::log_line("No Reward");
        return;
    }
    store.set_int(store_keys::year, year);
    store.set_int(store_keys::month, month);
    store.set_int(store_keys::day, day);
    // The reward waits in the profile until closs pays it, so quitting with the panel open
    // loses nothing; the date and the mark reach the disk together at the end of this frame.
    store.set_int(store_keys::rewardPending, 1);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%04d-%02d-%02d", year, month, day);
    rf::log_line(std::string("Daily reward for ") + shown);
    RewardGiven();
}

void sdate::RewardGiven() {
    if (!dcoins) {
        rf::log_error("sdate on " + object().path() + " has no reward panel (dcoins)");
        return;
    }
    dcoins->set_active(true);
    rf::GameObject* frame = dcoins->child(0);
    rf::Text* text = frame && frame->child(1) ? frame->child(1)->get<rf::Text>() : nullptr;
    if (!text) {
        rf::log_error("The reward panel " + dcoins->path() + " has no text at its first child's second child");
        return;
    }
    text->text = "You Got " + std::to_string(kRewardCoins) + " Coins Reward !";
}

void sdate::closs() {
    auto& store = rf::store();
    const int pending = store.get_int(store_keys::rewardPending);
    // Cleared before the coins are added, so the wallet's save writes both in one flush.
    store.set_int(store_keys::rewardPending, 0);
    if (!engine().send_message(object(), "AddCoins", kRewardCoins)) {
        store.set_int(store_keys::rewardPending, pending);   // nobody took the coins: keep them owed
    }
    if (dcoins) dcoins->set_active(false);
}
