/*
 * Fills a request through a chaining builder and answers lookups in its extras, where a missing
 * key reads as nullopt.
 */
#include "kits/ads/AdRequest.h"

#include <algorithm>

namespace kits::ads {

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
    auto& keywords = request_.keywords_;
    if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end())
        keywords.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
    request_.extras_[std::move(key)] = std::move(value);
    return *this;
}

std::optional<std::string> AdRequest::extra(const std::string& key) const {
    auto found = extras_.find(key);
    if (found == extras_.end()) return std::nullopt;
    return found->second;
}

bool AdRequest::asksNonPersonalized() const {
    // A missing key gives nullopt, which never equals "1"; a value such as "true" does not count
    // either.
    return extra("npa") == "1";
}

} // namespace kits::ads
