// What the help overlay reads of an input controller: whether the on-screen controls are the
// source. The helicopter's input controller implements it (returning its `isMobile`).
#pragma once

class MobileSource {
public:
    virtual ~MobileSource() = default;
    virtual bool isMobileSource() const = 0;
};
