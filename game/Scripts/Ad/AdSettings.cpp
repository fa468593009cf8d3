/*
 * Fills an AdSettings from the constants of the included values file, wrapping the media key and
 * client id as SecretText.
 */
#include "game/Scripts/Ad/AdSettings.h"

namespace {

#include "AdBuildValues.inc"

}  // namespace

AdSettings AdSettings::FromBuild() {
  AdSettings settings;
  settings.mediaId = kMediaId;
  settings.mediaName = kMediaName;
  settings.mediaKey = engine::SecretText(kMediaKey);
  settings.channel = kChannel;
  settings.clientId = engine::SecretText(kClientId);
  settings.adSpaceId = kAdSpaceId;
  return settings;
}
