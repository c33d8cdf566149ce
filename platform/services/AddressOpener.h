#pragma once
// The platform's open-address operation: a web or store address handed to the browser or the
// store app. The window build opens it through SDL; headless runs only log it.
#include <string>

namespace rt {

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void open(const std::string& address) = 0;
};

}  // namespace rt
