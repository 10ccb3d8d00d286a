// What an ad load asks for: keywords for targeting and extra key-value pairs for the network ("npa" = "1"
// asks for non-personalised ads). Built with AdRequest::Builder().addKeyword("game").build().
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kits::ads {

class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::map<std::string, std::string>& extras() const { return extras_; }
    std::optional<std::string> extra(const std::string& key) const;
    // The request carries "npa" = "1".
    bool asksNonPersonalized() const;

private:
    std::vector<std::string> keywords_;
    std::map<std::string, std::string> extras_;
};

class AdRequest::Builder {
public:
    // A keyword already added is not added twice.
    Builder& addKeyword(std::string keyword);
    // A later value for the same key replaces the earlier one.
    Builder& addExtra(std::string key, std::string value);
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

} // namespace kits::ads
