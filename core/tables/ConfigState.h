#pragma once
// Whether start-up has finished loading the configuration texts. The boot object sets it once
// every text of the configuration group is in memory; the table managers read it when they are
// first touched and stay empty until a Reload if it was not set yet.
struct ConfigState {
  static inline bool isConfigFinish = false;
};
