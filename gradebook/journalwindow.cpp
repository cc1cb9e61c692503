#include "gradebook/journalwindow.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "common/config.h"
#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/usererror.h"
#include "gradebook/busycursor.h"
#include "gradebook/collect.h"
#include "gradebook/collection.h"
#include "gradebook/deletion.h"
#include "gradebook/journalfile.h"
#include "gradebook/livejournal.h"
#include "gradebook/sheets.h"
#include "look/gridstyle.h"
#include "platform/shell.h"
#include "platform/viewcopy.h"

namespace gradebook {

namespace fs = std::filesystem;
using namespace velmaro::literals;

namespace {
const std::string& journalCaption() {
  static const std::string caption = "Журнал оценок за тестирование"_w;
  return caption;
}
}  // namespace

JournalWindow::JournalWindow(State& state) : ui::Form("TForm1"), state_(state) {
  setCaption(journalCaption());
  setClientSize(773, 535);
  setColor(ui::Color::rgb(0x85, 0xBC, 0xFA));

  N2.setCaption("Журнал- Статистика"_w);
  N3.setCaption("Удалить / Перенести отчеты"_w);
  N4.setCaption("Сохранить журналоценок"_w);
  N5.setCaption("Открыть журнал оценок"_w);
  Excel1.setCaption("Сохранить журнал оценок в Excel"_w);
  Excel2.setCaption("Сохранить журнал ошибок в Excel"_w);
  N11.setCaption("-");
  N6.setCaption("Просмотреть журнал (Путь)"_w);
  N12.setCaption("Анализ ошибок при тестировании"_w);
  N14.setCaption("Статистика по вопросам"_w);
  N15.setCaption("Следить за папкой отчетов"_w);
  N13.setCaption("-");
  N7.setCaption("Отсортировать по фамилиям"_w);
  N8.setCaption("Отсортировать по Оценке"_w);
  N9.setCaption("Отсортировать по  теме"_w);
  N10.setCaption("Отсортировать по Дате / Времени"_w);
  N1.setCaption("Настройки"_w);
  for (ui::MenuItem* locked : {&N3, &N4, &N5, &Excel2, &N6, &N12, &N14}) locked->setEnabled(false);

  StringGrid1.setBounds(0, 0, 773, 535);
  StringGrid1.setAccessibleName("Журнал"_w);
  velmaro::styleGrid(StringGrid1, {30, 161, 300, 31, 38, 126});
  StringGrid1.setCursor(ui::Cursor::Hand);
  // The rows under the header show the journal's records themselves.
  StringGrid1.setCellSource(1, [this](int col, int row) { return cellOf(col, row); });

  ProgressPanel.setBounds(0, 495, 773, 40);
  ProgressPanel.hide();
  ProgressLabel.setBounds(10, 12, 300, 16);
  ProgressGauge.setBounds(320, 12, 340, 16);
  CancelButton.setBounds(676, 8, 88, 25);
  CancelButton.setCaption("Отменить"_w);

  OpenDialog1.setFilter("текстовые|*.txt"_w);
  SaveDialog1.setFilter("jrn     (файлы)|*.jrn"_w);
  OpenDialog2.setFilter("jrn     (файлы)|*.jrn"_w);

  StringGrid1.onDblClick = [this] { StringGrid1DblClick(); };
  StringGrid1.onKeyPress = [this](char& key) { StringGrid1KeyPress(key); };
  N7.onClick = [this] { N7Click(); };
  N8.onClick = [this] { N8Click(); };
  N9.onClick = [this] { N9Click(); };
  N10.onClick = [this] { N10Click(); };
  N12.onClick = [this] { N12Click(); };
  N14.onClick = [this] { ui::fire(onStatistics); };
  Excel1.onClick = [this] { Excel1Click(); };
  Excel2.onClick = [this] { Excel2Click(); };
  N1.onClick = [this] { N1Click(); };
  N3.onClick = [this] { N3Click(); };
  N4.onClick = [this] { N4Click(); };
  N5.onClick = [this] { N5Click(); };
  N6.onClick = [this] { N6Click(); };
  OpenDialog1.onFolderChange = [this] { OpenDialog1FolderChange(); };
  CollectTimer.onTimer = [this] { CollectTimerTimer(); };
  LiveTimer.onTimer = [this] { LiveTimerTimer(); };
  N15.onClick = [this] { N15Click(); };
  CancelButton.onClick = [this] { CancelButtonClick(); };
}

// Start-up. When config.cfg cannot be read, the error ends it here: the
// journal stays empty, the grid gets no header and no password is set.
void JournalWindow::FormCreate() {
  state_.programFolder = fs::current_path();
  const velmaro::Result<velmaro::ConfigFile> read = velmaro::readConfig(state_.programFolder / "config.cfg");
  if (read.status.is(velmaro::ConfigFailure::Missing) || read.status.is(velmaro::ConfigFailure::BadText))
    throw velmaro::UserError(read.status.error());
  // Only lines 1 and 2 matter here; the trainer's switches are not checked.
  // An empty file sets no password, as a missing one.
  const velmaro::Config& config = read.value.config;
  state_.parol = config.parol;
  state_.parolSet = read.value.parolRead;
  // A relative report folder is taken from the program folder, so that it
  // still means the same folder after a file dialog has moved the current one.
  if (!config.putotch.empty())
    state_.reportFolder = state_.programFolder / velmaro::pathFrom1251(config.putotch);
  // A report that cannot be read ends the start-up too, before the header.
  startCollection(state_.reportFolder, true);
}

void JournalWindow::writeHeader() {
  const char* captions[] = {"N/N", "Фамилия Имя", "Название теста", "Бал", "Оцен", "Дата/Время"};
  for (int c = 0; c < 6; ++c) StringGrid1.setCell(c, 0, velmaro::toCp1251(captions[c]));
}

void JournalWindow::Collect(const fs::path& folder) { startCollection(folder, false); }

void JournalWindow::startCollection(const fs::path& folder, bool startUp) {
  stopCollection();
  LiveTimer.stop();
  partial_ = false;
  sorted_ = false;
  // Rows of an earlier journal go first, so that a report that cannot be
  // read leaves empty rows behind it, not the rows of another folder.
  shown_ = 0;
  // The old journal goes before the new one is listed: never two at once.
  // (Assigning an empty list would keep the old list's room.)
  std::vector<ReportRecord>().swap(state_.journal);
  state_.reopened.reset();
  setCaption(journalCaption());
  state_.reports = ReportFolder(folder);
  StringGrid1.setRowCount(1);
  startUp_ = startUp;
  collection_ = std::make_unique<Collection>(state_.reports);
  if (!background_) {
    BusyCursor busy{this, &StringGrid1};
    // Each row shows once its report is parsed; the window draws them all
    // together when the collection is over.
    collection_->run([this](std::size_t rows) {
      if (rows == 1) StringGrid1.setRowCount(static_cast<int>(collection_->found()) + 1);
      showRecords(rows);
    });
    finishCollection();
    return;
  }
  // The journal's commands wait for the journal: only "Настройки" and the
  // progress's own command answer meanwhile.
  N2.setEnabled(false);
  // The header shows while the rows come in; a start-up that fails takes
  // it away again, as a start-up that failed in its handler never wrote it.
  if (startUp) writeHeader();
  ticks_ = 0;
  worker_ = std::thread([c = collection_.get()] { c->run(); });
  CollectTimer.start();
}

void JournalWindow::CollectTimerTimer() {
  if (!collection_) return;
  ++ticks_;
  const Collection& c = *collection_;
  // The rows are there once the listing is over; they fill as they are read.
  if (c.listed() && StringGrid1.rowCount() == 1) StringGrid1.setRowCount(static_cast<int>(c.found()) + 1);
  if (c.listed()) showRecords(c.read());
  if (c.finished()) {
    worker_.join();
    finishCollection();
    return;
  }
  // Half a second of collection: the progress shows.
  if (ticks_ * CollectTimer.interval() >= 500) updateProgress();
}

void JournalWindow::updateProgress() {
  const Collection& c = *collection_;
  const std::size_t found = c.found(), read = c.read();
  ProgressLabel.setCaption(c.listed() ? "Прочитано отчетов: "_w + std::to_string(read) + " из "_w +
                                            std::to_string(found)
                                      : "Найдено отчетов: "_w + std::to_string(found));
  ProgressGauge.setProgress(c.listed() && found ? static_cast<int>(read * 100 / found) : 0);
  ProgressPanel.show();
}

void JournalWindow::CancelButtonClick() {
  if (collection_) collection_->cancel();
}

void JournalWindow::finishCollection() {
  CollectTimer.stop();
  ProgressPanel.hide();
  N2.setEnabled(true);
  const std::size_t found = collection_->found(), read = collection_->read();
  const bool partial = collection_->stoppedEarly();
  // A report folder that is there but may not be read (a drop box, the
  // journal started by a student) is said, never shown as an empty journal.
  velmaro::Status status = collection_->status();
  if (status) status = state_.reports.openFailure();
  state_.journal = collection_->takeRows();
  collection_.reset();
  // A stopped collection's journal is the rows read, and says so: it is
  // never taken for the whole folder.
  if (partial) {
    state_.journal.resize(read);
    setCaption(journalCaption() + " - сбор прерван: прочитано "_w + std::to_string(read) + " из "_w +
               std::to_string(found) + " отчетов"_w);
  }
  StringGrid1.setRowCount(static_cast<int>(state_.journal.size()) + 1);
  shown_ = 0;
  showRecords(read);
  if (!status && startUp_ && background_)
    for (int c = 0; c < 6; ++c) StringGrid1.setCell(c, 0, {});
  velmaro::failIf(status);
  if (!state_.journal.empty()) {
    N12.setEnabled(true);
    N14.setEnabled(true);
  }
  if (startUp_ && !background_) writeHeader();
  partial_ = partial;
  beginFollowing();
}

// A collection still running when the window goes (or a new one begins)
// is stopped and waited for: its thread reads through the state's folder.
void JournalWindow::stopCollection() {
  if (!collection_) return;
  collection_->cancel();
  if (worker_.joinable()) worker_.join();
  CollectTimer.stop();
  collection_.reset();
}

JournalWindow::~JournalWindow() { stopCollection(); }

void JournalWindow::showRecords(std::size_t count) {
  const std::size_t before = shown_;
  shown_ = count;
  StringGrid1.cellsChanged(static_cast<int>(std::min(before, count)) + 1,
                           static_cast<int>(std::max(before, count)));
}

ui::Text JournalWindow::cellOf(int col, int row) const {
  const auto index = static_cast<std::size_t>(row - 1);
  if (index >= shown_) return {};
  if (!collection_ && index >= state_.journal.size()) return {};
  const ReportRecord& r = collection_ ? collection_->row(index) : state_.journal[index];
  switch (col) {
    case 0:
      return std::to_string(row);
    case 1:
      return ui::Text(r.student());
    case 2:
      return ui::Text(r.test());
    case 3:
      return ui::Text(r.score());
    case 4:
      return ui::Text(r.grade());
    case 5:
      return ui::Text(r.dateTime());
    default:
      return {};
  }
}

velmaro::Result<std::string> JournalWindow::readReport(const ReportRecord& record) {
  const std::filesystem::path path(record.path());
  velmaro::FileBytes bytes;
  if (!state_.reopened) {
    bytes = state_.reports.read(record);
  } else {
    // A journal file is outside input: its path counts only for a report
    // that is in the report folder now, as the listing takes it there.
    ReportFolder current(state_.reportFolder);
    std::optional<ReportRecord> listed = current.find(std::string(record.path()));
    if (!listed)
      return {{},
              velmaro::Status::failure("Этого отчета больше нет в папке отчетов: "_w +
                                       velmaro::pathTo1251(path))};
    bytes = current.read(*listed);
  }
  if (!bytes.ok()) return {{}, velmaro::Status::failure(velmaro::readFailureText(bytes, path))};
  return {std::move(bytes.bytes), {}};
}

// The desktop's text programs show the Windows-1251 report garbled: the
// viewer gets a UTF-8 copy, and the report itself is never touched.
velmaro::Status JournalWindow::openSelectedReport() {
  int row = StringGrid1.row();
  if (row < 1 || static_cast<std::size_t>(row) > state_.journal.size()) return {};
  const ReportRecord& record = state_.journal[row - 1];
  const velmaro::Result<std::string> bytes = readReport(record);
  if (!bytes) return bytes.status;
  auto copy = platform::writeViewingCopy(bytes.value, std::filesystem::path(record.path()));
  if (!copy) return copy.status;
  platform::shell().openDocument(copy.value);
  return {};
}

void JournalWindow::StringGrid1DblClick() { velmaro::failIf(openSelectedReport()); }

void JournalWindow::StringGrid1KeyPress(char& key) {
  if (key != 13) return;
  key = 0;  // taken here: the grid does not choose the row a second time
  velmaro::failIf(openSelectedReport());
}

void JournalWindow::sortBy(SortKey key) {
  state_.sortKey = key;
  sorted_ = true;
  sortJournal(state_.journal, key);
  // Every row is written anew, also those a failed collection left empty.
  shown_ = 0;
  showRecords(state_.journal.size());
}

void JournalWindow::N7Click() { sortBy(SortKey::Student); }
void JournalWindow::N8Click() { sortBy(SortKey::Grade); }
void JournalWindow::N9Click() { sortBy(SortKey::Test); }
void JournalWindow::N10Click() { sortBy(SortKey::DateTime); }

// The analysis reads every report again; when one cannot be read, the error
// ends the run and the previous result stays.
velmaro::Status JournalWindow::runAnalysis() {
  BusyCursor busy{this, &StringGrid1};
  // A reopened journal's reports may be long gone: its analysis was saved.
  if (state_.reopened) {
    state_.analysis = *state_.reopened;
  } else {
    velmaro::Result<std::vector<ErrorTally>> analysis = analyseErrors(state_.reports, state_.journal);
    if (!analysis) return analysis.status;
    state_.analysis = std::move(analysis.value);
  }
  ui::fire(onAnalysis, state_.analysis);
  return {};
}

void JournalWindow::N12Click() {
  velmaro::failIf(runAnalysis());
  Excel2.setEnabled(true);
  ui::fire(onShowAnalysis);
}

void JournalWindow::Excel1Click() {
  BusyCursor busy{this, &StringGrid1};
  velmaro::failIf(exportJournal(state_.journal, state_.reopened ? nullptr : &state_.reports));
}

void JournalWindow::Excel2Click() {
  velmaro::failIf(runAnalysis());
  BusyCursor busy{this, &StringGrid1};
  velmaro::failIf(exportTable(errorsTable(state_.analysis), "Журнал ошибок"));
}

void JournalWindow::N1Click() { ui::fire(onPasswordAsked); }

void JournalWindow::refreshAnalysis() { velmaro::failIf(runAnalysis()); }

void JournalWindow::N15Click() {
  live_ = !live_;
  // The switch's state is in its caption: a mark before it while on.
  N15.setCaption(live_ ? "• Следить за папкой отчетов"_w : "Следить за папкой отчетов"_w);
  if (live_) {
    beginFollowing();
  } else {
    LiveTimer.stop();
    watch_ = FolderWatch();
    knownNames_.clear();
  }
}

void JournalWindow::beginFollowing() {
  if (!live_ || collection_ || state_.reopened || partial_ || !state_.reports.valid()) return;
  watch_ = FolderWatch(state_.reports.fd(), state_.reports.path());
  knownNames_ = entryNames(state_.reports, state_.journal);
  // The first look comes at once: a report saved while the journal was
  // collected joins it then, if the listing did not take it already.
  lookAgain_ = true;
  LiveTimer.start();
}

void JournalWindow::LiveTimerTimer() {
  if (!live_ || collection_) return;
  if (!watch_.changed() && !lookAgain_) return;
  // A few hundred new reports a look: the window answers between them.
  FolderChanges changes = followFolder(state_.reports, knownNames_, 500);
  lookAgain_ = changes.more;
  if (changes.added.empty() && changes.gone.empty()) return;
  applyChanges(state_.journal, state_.reports, std::move(changes),
               sorted_ ? std::optional<SortKey>(state_.sortKey) : std::nullopt);
  StringGrid1.setRowCount(static_cast<int>(state_.journal.size()) + 1);
  shown_ = 0;
  showRecords(state_.journal.size());
  if (!state_.journal.empty()) {
    N12.setEnabled(true);
    N14.setEnabled(true);
  }
  ui::fire(onRowsChanged);
}

void JournalWindow::unlock() {
  for (ui::MenuItem* item : {&N6, &Excel1, &N5, &N4, &N3, &Excel2}) item->setEnabled(true);
}

// No confirmation; the rows stay on screen until the next collection. Only
// a collected journal deletes: a reopened one's paths come from a file.
void JournalWindow::N3Click() {
  if (state_.reopened)
    throw velmaro::UserError(
        "Журнал открыт из файла: удаляются только отчеты, собранные из папки отчетов."_w);
  deleteReports(state_.reports, state_.journal);
}

// The journal shown, its rows in their order, with its error analysis, so
// that it can be reopened when the reports are gone. A report that cannot
// be read ends the save before anything is written.
void JournalWindow::N4Click() {
  if (!SaveDialog1.execute()) return;
  const fs::path file = withJournalExtension(velmaro::pathFrom1251(SaveDialog1.fileName()));
  BusyCursor busy{this, &StringGrid1};
  if (state_.reopened) {
    velmaro::failIf(saveJournalFile(file, state_.journal, *state_.reopened));
    return;
  }
  const velmaro::Result<std::vector<ErrorTally>> analysis = analyseErrors(state_.reports, state_.journal);
  velmaro::failIf(analysis.status);
  velmaro::failIf(saveJournalFile(file, state_.journal, analysis.value));
}

// A damaged or foreign file leaves the journal shown as it was.
void JournalWindow::N5Click() {
  if (!OpenDialog2.execute()) return;
  auto opened = openJournalFile(velmaro::pathFrom1251(OpenDialog2.fileName()));
  velmaro::failIf(opened.status);
  shown_ = 0;
  state_.journal = std::move(opened.value.journal);
  state_.reopened = std::move(opened.value.errors);
  LiveTimer.stop();
  // The caption names the file, so the journal is not taken for the report
  // folder's.
  setCaption(journalCaption() + " - " +
             velmaro::pathTo1251(velmaro::pathFrom1251(OpenDialog2.fileName()).filename()));
  // Nothing of it is read or deleted through the folder of the last
  // collection.
  state_.reports = ReportFolder();
  StringGrid1.setRowCount(1);
  StringGrid1.setRowCount(static_cast<int>(state_.journal.size()) + 1);
  showRecords(state_.journal.size());
  if (!state_.journal.empty()) {
    N12.setEnabled(true);
    N14.setEnabled(true);
  }
}

// The folder is picked by entering it in the dialog; the file chosen, if
// any, does not matter, and a cancel collects all the same. The dialog
// opens in the report folder, and showing it there is no change of folder,
// so a cancel collects again from the report folder as it now stands.
void JournalWindow::N6Click() {
  OpenDialog1.setInitialDir(velmaro::pathTo1251(state_.reportFolder));
  folderDialogStarting_ = true;
  OpenDialog1.execute();
  folderDialogStarting_ = false;
  Collect(state_.reportFolder);
}

void JournalWindow::OpenDialog1FolderChange() {
  if (folderDialogStarting_) {
    folderDialogStarting_ = false;
    return;
  }
  std::error_code ec;
  fs::path shown = fs::current_path(ec);
  if (!ec) state_.reportFolder = shown;
}

}  // namespace gradebook
