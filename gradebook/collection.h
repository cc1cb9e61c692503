#pragma once
// One collection of the report folder into journal rows: the listing, then
// every report read and parsed into its row, in listing order. It runs on
// one thread (the window's, or one of its own) while another may watch it:
// the counts and the rows read so far can be looked at any time, and the
// watcher may ask it to stop.
#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "common/status.h"
#include "gradebook/collect.h"
#include "gradebook/report.h"

namespace gradebook {

class Collection {
 public:
  // Collects from `folder`, which must outlive the collection.
  explicit Collection(ReportFolder& folder) : folder_(folder) {}
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  // The whole collection, on the thread that calls it: the listing, then
  // the reports one by one until every one is read, one cannot be read
  // (its reason is status()) or cancel() was called. `afterRow(n)`, where
  // given, is called on the same thread once n rows are read.
  void run(const std::function<void(std::size_t rows)>& afterRow = {});
  // Asks run() to stop after the report it is reading; from any thread.
  void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

  // Names listed so far; the number of rows once listed().
  std::size_t found() const { return found_.load(std::memory_order_acquire); }
  bool listed() const { return listed_.load(std::memory_order_acquire); }
  // Rows read so far: rows(i) for i below it is final.
  std::size_t read() const { return read_.load(std::memory_order_acquire); }
  const ReportRecord& row(std::size_t i) const { return rows_[i]; }
  // run() has returned: what follows may be asked then only.
  bool finished() const { return finished_.load(std::memory_order_acquire); }

  // The report that stopped the collection, or success.
  const velmaro::Status& status() const { return status_; }
  // Stopped by cancel() before every report was read.
  bool stoppedEarly() const { return read() < found() && status_.ok(); }
  // Every listed name's row; those not read hold only their path.
  std::vector<ReportRecord> takeRows() { return std::move(rows_); }

 private:
  ReportFolder& folder_;
  std::vector<ReportRecord> rows_;
  velmaro::Status status_;
  std::atomic<std::size_t> found_{0};
  std::atomic<std::size_t> read_{0};
  std::atomic<bool> listed_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> cancelled_{false};
};

}  // namespace gradebook
