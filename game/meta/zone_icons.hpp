#pragma once
// Pictures of the zones for the win screen, painted on first use: a badge with the
// zone's object in colour, and the same shapes in flat grey as the zone's silhouette.
// Content names them "generated/zoneicon/K" and "generated/zonesilhouette/K", K = 0..kZoneCount-1.
#include <string>

namespace GameAssets::Scripts::UI {

inline constexpr int kZoneCount = 8;
inline constexpr const char* kZoneIconKind = "zoneicon";
inline constexpr const char* kZoneSilhouetteKind = "zonesilhouette";

// The texture reference of zone `zone` (0-based); also makes sure the kinds are registered.
std::string ZoneIconRef(int zone, bool silhouette);

}  // namespace GameAssets::Scripts::UI
