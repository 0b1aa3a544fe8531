#pragma once
// The screen or item that asked for a rewarded video and hears how it ended, once, when the video
// has closed. The ad front keeps only a weak hold on it: a receiver destroyed while its video plays
// is simply not called.
#include <memory>

class IAdRewarded {
 public:
  IAdRewarded() = default;
  // A copy is another receiver with a life of its own.
  IAdRewarded(const IAdRewarded&) {}
  IAdRewarded& operator=(const IAdRewarded&) { return *this; }
  virtual ~IAdRewarded() = default;

  // rewarded is true only when the network reported the reward.
  virtual void OnAdRewarded(bool rewarded) = 0;

  std::weak_ptr<const int> RewardedLife() const { return life_; }

 private:
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// A weak handle on a receiver.
class AdRewardReceiver {
 public:
  AdRewardReceiver() = default;
  AdRewardReceiver(IAdRewarded* receiver)  // NOLINT: a receiver or null, as the callers pass it
      : receiver_(receiver), life_(receiver ? receiver->RewardedLife() : std::weak_ptr<const int>()) {}
  IAdRewarded* Get() const { return life_.expired() ? nullptr : receiver_; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  IAdRewarded* receiver_ = nullptr;
  std::weak_ptr<const int> life_;
};
