#pragma once
// The install-attribution service: text-only event values. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using TextParams = std::vector<std::pair<std::string, std::string>>;

class AttributionService {
 public:
  virtual ~AttributionService() = default;

  // Extra values sent with the install report.
  virtual void SetAdditionalData(const TextParams& data) = 0;
  virtual void Start() = 0;
  virtual void SendEvent(std::string_view name, const TextParams& values) = 0;

  static AttributionService& Current();
  static void Use(std::unique_ptr<AttributionService> service);
};

}  // namespace eng
