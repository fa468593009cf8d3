#pragma once

#include <optional>
#include <string>

namespace engine {

struct AdLocation {
  double latitude = 0;
  double longitude = 0;
};

// The game's answers to the SDK's privacy questions. The SDK may ask at any time after it
// was initialised with the controller, on the main thread.
class PrivacyController {
 public:
  virtual ~PrivacyController() = default;

  virtual bool CanUseLocation() const = 0;
  virtual std::optional<AdLocation> Location() const = 0;
  virtual bool CanUsePhoneState() const = 0;
  virtual std::string DevImei() const = 0;
  virtual bool CanUseWifiState() const = 0;
  virtual bool CanUseWriteExternal() const = 0;
  virtual std::optional<std::string> DevOaid() const = 0;
  virtual bool CanReadInstalledPackages() const = 0;
  virtual bool CanUseAndroidId() const = 0;
  virtual std::optional<std::string> CustomUser() const = 0;
};

}  // namespace engine
