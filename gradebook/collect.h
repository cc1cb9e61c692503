#pragma once
// The report folder as the journal sees it: listed once, then every report
// read or deleted through the folder's descriptor, never by its path again.
// Whatever is put in the folder's place, or under a report's name, after the
// listing cannot lead the journal outside the folder or stall it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/folder.h"
#include "common/status.h"
#include "common/textfile.h"
#include "gradebook/report.h"

namespace gradebook {

// The names a listing took, in listing order, kept one after another in
// blocks of their own: a district's listing is neither one allocation a
// name nor one block that is copied each time it doubles.
class ReportNames {
 public:
  void add(std::string_view name);
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Calls `f(name)` for each name in listing order, as long as it returns
  // true.
  template <class F>
  void forEach(F&& f) const {
    for (const std::string& block : blocks_)
      for (std::size_t at = 0; at < block.size();) {
        const std::string_view name(block.data() + at);
        if (!f(name)) return;
        at += name.size() + 1;
      }
  }
  // Calls `f(name)` for each name in listing order and lets each block go
  // once its names are passed, so that the names and the rows made of them
  // are not held twice at the end. No name is left afterwards.
  template <class F>
  void drain(F&& f) {
    for (std::string& block : blocks_) {
      for (std::size_t at = 0; at < block.size();) {
        const std::string_view name(block.data() + at);
        f(name);
        at += name.size() + 1;
      }
      std::string().swap(block);
    }
    blocks_.clear();
    count_ = 0;
  }

 private:
  std::vector<std::string> blocks_;  // each name followed by a zero byte
  std::size_t count_ = 0;
};

class ReportFolder {
 public:
  // No folder: lists nothing, reads nothing.
  ReportFolder() = default;
  // Opens `folder` (a link to a folder is followed here, once). A folder
  // that does not exist or cannot be opened lists nothing.
  explicit ReportFolder(const std::filesystem::path& folder);

  const std::filesystem::path& path() const { return folder_.path(); }
  // Why a folder that is there could not be opened (a drop box the user may
  // write to but not read); no failure when it was opened or is not there.
  const velmaro::Status& openFailure() const { return openFailure_; }
  bool valid() const { return folder_.valid(); }
  int fd() const { return folder_.fd(); }

  // One record per report file, in the order in which the file system
  // returns them, with only the path set (the folder's path and the entry's
  // name).
  //
  // What is taken: regular files whose names end in ".txt" (any case, hidden
  // ones included) and links to such files inside the folder. What is passed
  // over: folders named "*.txt" (a report is one file; what lies inside such
  // a folder is not a report of this folder) and links that lead out of the
  // folder or to anything but a file. A link taken is resolved here, once,
  // to the name of its file inside the folder, and that name is what is read
  // later.
  //
  // A folder whose names cannot be read (velmaro::listFolder fails, also
  // part way) lists nothing, as one that cannot be opened: the journal shows
  // no rows and says nothing, as for a report folder that does not exist,
  // never the rows of the names read before the failure.
  std::vector<ReportRecord> list();

  // The same listing as names of the folder's entries, without the rows:
  // `each(name)` for every name taken, as it is taken. False (and the names
  // passed are not the folder's) when the names could not be read.
  bool listNames(const std::function<void(std::string_view name)>& each);
  // The path of the entry `name` (of the listing) as a row keeps it: the
  // prefix, then the name.
  std::string pathOf(std::string_view name) const { return prefix_ + std::string(name); }
  const std::string& prefix() const { return prefix_; }

  // The bytes of the report `name` (a name the listing took) into `into`,
  // whose room is used again: one open of the name beside the folder, by
  // the rules of read() below.
  void readName(std::string_view name, velmaro::FileBytes& into,
                std::size_t limit = velmaro::kMaxReadBytes) const;

  // The bytes of a record's report: a regular file of at most `limit` bytes
  // reached without following any link after the listing; a pipe or device
  // there now is refused at once.
  velmaro::FileBytes read(const ReportRecord& record, std::size_t limit = velmaro::kMaxReadBytes) const;

  // Deletes the record's entry (the file, or a listed link itself) through
  // the folder's descriptor: to the Trash where one can be used, else
  // unlinked.
  velmaro::Status discard(const ReportRecord& record) const;

  // The record of this folder's listing whose report `path` names: its
  // folder part is this very folder (however it is spelt) and its name is
  // one the listing takes, by the rules above. Lists the folder anew. For
  // paths that come from outside, such as a journal file's.
  std::optional<ReportRecord> find(const std::string& path);

 private:
  // The record's entry name in this folder, or empty when it is not one.
  std::string entryName(const ReportRecord& record) const;

  velmaro::OpenFolder folder_;
  velmaro::Status openFailure_;
  std::string prefix_;  // the folder's path and a slash: what each record's path starts with
  // Listed link name -> the name, inside the folder, of the file it leads to.
  std::unordered_map<std::string, std::filesystem::path> links_;
};

// A name the listing takes: it ends in ".txt", letters in any case.
bool isReportName(const std::filesystem::path& name);

}  // namespace gradebook
