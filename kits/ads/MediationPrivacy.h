// The privacy choices handed to the four mediation partners the network serves through, each in the form
// that partner asks for. A setting never made reads empty, so "untouched" can be told from "false".
#pragma once

#include <optional>
#include <string>

namespace kits::ads {

class MediationPrivacy {
public:
    // Partner 1: true restricts what it may collect about the player.
    void setRestrictDataCollection(bool restrict) { restrictDataCollection_ = restrict; }
    std::optional<bool> restrictDataCollection() const { return restrictDataCollection_; }

    // Partner 2: whether the user has consented.
    void setHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    std::optional<bool> hasUserConsent() const { return hasUserConsent_; }

    // Partner 3: its GDPR consent flag.
    void setGdprConsent(bool consent) { gdprConsent_ = consent; }
    std::optional<bool> gdprConsent() const { return gdprConsent_; }

    // Partner 4: a GDPR flag together with a consent string.
    void setGdpr(bool flag, std::string consentString) {
        gdprFlag_ = flag;
        consentString_ = std::move(consentString);
    }
    std::optional<bool> gdprFlag() const { return gdprFlag_; }
    const std::optional<std::string>& consentString() const { return consentString_; }

private:
    std::optional<bool> restrictDataCollection_;
    std::optional<bool> hasUserConsent_;
    std::optional<bool> gdprConsent_;
    std::optional<bool> gdprFlag_;
    std::optional<std::string> consentString_;
};

} // namespace kits::ads
