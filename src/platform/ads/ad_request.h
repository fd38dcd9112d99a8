#pragma once
// The targeting request every banner, interstitial and rewarded load carries, and the builder
// that makes it. A request remembers its entries in the order they were added.
#include <string>
#include <vector>

namespace rf::ads {

enum class Gender { Unknown, Male, Female };

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
};

struct RequestEntry {
    enum class Kind { TestDevice, Keyword, Gender, Birthday, ChildDirected, Extra };
    Kind kind;
    std::string key;     // the extra's key; empty for the other kinds
    std::string value;   // the device, keyword, "male", "1985-01-01", "true"/"false" or the extra's value
};

class AdRequest {
public:
    const std::vector<RequestEntry>& entries() const { return entries_; }
    /// One line per entry, in order ("test device SIMULATOR", "extra color_bg=9B30FF"), for
    /// logs and tests.
    std::vector<std::string> describe() const;

private:
    friend class AdRequestBuilder;
    std::vector<RequestEntry> entries_;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& add_test_device(std::string device);
    AdRequestBuilder& add_keyword(std::string keyword);
    AdRequestBuilder& set_gender(Gender gender);
    AdRequestBuilder& set_birthday(Date date);
    AdRequestBuilder& set_child_directed(bool child_directed);
    AdRequestBuilder& add_extra(std::string key, std::string value);
    AdRequest build() const { return request_; }

private:
    AdRequestBuilder& add(RequestEntry::Kind kind, std::string key, std::string value);
    AdRequest request_;
};

}  // namespace rf::ads
