#pragma once
// What the test-group draw needs of the channel table: its rows in table order and whether it
// changed since the last draw. The channel table manager provides it.
#include <string>
#include <vector>

class TestGroupTable {
 public:
  struct Share {
    std::string name;
    float percent = 0;  // share of new players, 0..1
  };

  virtual ~TestGroupTable() = default;
  // True once per process when the table differs from the one saved at the last draw.
  virtual bool CheckChangeChannel() = 0;
  // Remembers the current table as the one of the last draw.
  virtual void SaveChannelData() = 0;
  virtual std::vector<Share> Shares() const = 0;
};
