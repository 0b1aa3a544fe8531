#pragma once
// Implemented by components of pooled objects, which reset themselves when taken from the pool.

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // Taken from the pool.
  virtual void Spawn() = 0;
  // Given back.
  virtual void Despawn() = 0;
  virtual bool CanDespawn() = 0;
};
