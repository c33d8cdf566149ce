#pragma once
// The addresses the menus' link buttons open, built once from the "links" section of
// services.json in the forms the app store and the social network expect:
//   details page  <storeSite>/store/apps/details?id=<package>
//   developer     <storeSite>/store/apps/developer?id=<developer name, blanks as +>
//   store search  <storeSite>/store/search?q=<search text, blanks as %20>&hl=en
//   social page   <socialSite>/<page>
// In the file, a details page link holds the game's package name, "developerPage" the developer's
// name, "storeSearch" the search text and "socialPage" the page's path. A button names its link;
// the address always comes from this file, never from elsewhere.
#include <map>
#include <string>
#include <string_view>

namespace rt {

struct LinkSettings {
    std::map<std::string, std::string, std::less<>> addresses;  // link name → address

    // The address of a link, or empty when the settings have none of that name.
    std::string address(std::string_view name) const;
};

// Percent-encoding of everything but letters, digits and "-._~"; `blank` replaces a blank.
std::string encodeQueryValue(std::string_view text, std::string_view blank);

}  // namespace rt
