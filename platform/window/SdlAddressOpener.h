#pragma once
// Opens link addresses with the system's browser or store app (SDL's open-URL: xdg-open on
// desktops, an ACTION_VIEW intent on phones). A failure is logged; the game goes on.
#include "platform/services/AddressOpener.h"

namespace rt {

class SdlAddressOpener final : public AddressOpener {
public:
    void open(const std::string& address) override;
};

}  // namespace rt
