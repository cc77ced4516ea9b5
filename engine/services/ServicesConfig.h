#pragma once
// Settings of the platform services: the advertising service's application
// key and timings, the store addresses and package name, the connection
// probe's address. They come from content/config.json ("services") and may be
// overridden by the player's config.json in the data directory, which also
// holds the player's accessibility choices ("accessibility").

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Forward.h"

namespace kv {

struct ServicesConfig {
    std::string applicationKey = "000000000";  // 9 lowercase hexadecimal characters
    std::string packageName;
    std::string storePagePrefix;  // the game's page = prefix + packageName
    std::string makerPage;
    std::string probeAddress = "http://127.0.0.1:9/";
    int probeTimeoutMs = 1500;
    double interstitialLoadSeconds = 2;  // after a load request
    double interstitialSeconds = 3;      // how long a shown interstitial stays up
    double rewardedSeconds = 5;          // length of a rewarded video
    bool interstitials = true;           // false = never loaded (a desktop player's --no-ads)
    bool rewardedAvailable = true;
    std::string opener = "xdg-open";  // started without a shell to open store pages
    // Accessibility: signals also show their aspect by a shape on the lamp and in
    // words on screen, for players who cannot tell red from green.
    bool signalShapes = false;

    /// Applies the "services" section of a config document; unknown members and
    /// bad values are refused with a message naming the source and field, and
    /// nothing changes then.
    bool Apply(const Value& config, std::string_view source, std::string* error);
    /// Applies the "accessibility" section the same way, on its own: a typo there
    /// leaves the services settings of the same file in force.
    bool ApplyAccessibility(const Value& config, std::string_view source, std::string* error);

    /// The settings the running engine loaded (defaults before it starts).
    static const ServicesConfig& Current();
    static void SetCurrent(const ServicesConfig& config);
};

/// content/config.json, then <dataDir>/config.json over it. Problems are logged;
/// whatever could be read is kept.
ServicesConfig LoadServicesConfig(const std::filesystem::path& contentDir,
                                  const std::filesystem::path& dataDir);

/// An http or https address without spaces or control characters.
bool IsWebAddress(std::string_view address);

}  // namespace kv
