#pragma once
// What the 13-value event form reads from the run in progress. The run installs its own; without
// one every value is 0.
class RunAnalyticsFacts {
 public:
  virtual ~RunAnalyticsFacts() = default;
  // Progress of the run, 0..1.
  virtual float Progress() const = 0;
  // Length of the run's music in seconds.
  virtual float MusicLength() const = 0;
  virtual int Stars() const = 0;
};
