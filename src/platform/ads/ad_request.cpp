/*
 * Builds an ad request as an ordered list of kind, key and value entries, and turns that list into
 * readable lines. Every builder method converts its argument to text and goes through the private
 * add, which appends to the request held by the builder.
 */
#include "platform/ads/ad_request.h"

#include <cstdio>

namespace rf::ads {

std::vector<std::string> AdRequest::describe() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        switch (e.kind) {
            case RequestEntry::Kind::TestDevice: out.push_back("test device " + e.value); break;
            case RequestEntry::Kind::Keyword: out.push_back("keyword " + e.value); break;
            case RequestEntry::Kind::Gender: out.push_back("gender " + e.value); break;
            case RequestEntry::Kind::Birthday: out.push_back("birthday " + e.value); break;
            case RequestEntry::Kind::ChildDirected: out.push_back("child-directed " + e.value); break;
            case RequestEntry::Kind::Extra: out.push_back("extra " + e.key + "=" + e.value); break;
        }
    }
    return out;
}

// Appends without looking for an earlier entry of the same kind, so setting the gender twice
// leaves two entries. Returning the builder itself lets calls be chained.
AdRequestBuilder& AdRequestBuilder::add(RequestEntry::Kind kind, std::string key, std::string value) {
    request_.entries_.push_back({kind, std::move(key), std::move(value)});
    return *this;
}

AdRequestBuilder& AdRequestBuilder::add_test_device(std::string device) {
    return add(RequestEntry::Kind::TestDevice, {}, std::move(device));
}

AdRequestBuilder& AdRequestBuilder::add_keyword(std::string keyword) {
    return add(RequestEntry::Kind::Keyword, {}, std::move(keyword));
}

AdRequestBuilder& AdRequestBuilder::set_gender(Gender gender) {
    const char* text = gender == Gender::Male ? "male" : gender == Gender::Female ? "female" : "unknown";
    return add(RequestEntry::Kind::Gender, {}, text);
}

AdRequestBuilder& AdRequestBuilder::set_birthday(Date date) {
    char text[32];
    // Zero padding gives a fixed layout: year 1985, month 1, day 1 becomes 1985-01-01. The date is
    // not checked, and snprintf cuts the text to fit the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return add(RequestEntry::Kind::Birthday, {}, text);
}

AdRequestBuilder& AdRequestBuilder::set_child_directed(bool child_directed) {
    return add(RequestEntry::Kind::ChildDirected, {}, child_directed ? "true" : "false");
}

AdRequestBuilder& AdRequestBuilder::add_extra(std::string key, std::string value) {
    return add(RequestEntry::Kind::Extra, std::move(key), std::move(value));
}

}  // namespace rf::ads
