#pragma once
// The platform's prompt that asks the player whether the app may track them for ads. Statuses as
// the platform numbers them: 0 not asked yet, 1 restricted, 2 denied, 3 authorised. The answer of a
// prompt arrives on the main thread as the status's text ("3" when allowed).
#include <functional>
#include <memory>
#include <string>

namespace eng {

enum class TrackingStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class TrackingAuthorization {
 public:
  virtual ~TrackingAuthorization() = default;
  // Whether this platform asks at all.
  virtual bool Needed() const = 0;
  virtual TrackingStatus Status() const = 0;
  virtual void Request(std::function<void(std::string status)> answered) = 0;

  // The desktop prompt until another is installed.
  static TrackingAuthorization& Current();
  static void Use(std::unique_ptr<TrackingAuthorization> prompt);
};

}  // namespace eng
