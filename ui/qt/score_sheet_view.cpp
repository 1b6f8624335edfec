/*
 * Mirrors the frmScoreSheet model in a tool window with a note above a table. Sync() compares the
 * model with the copies kept from the last change, refills the table and refits an open window on
 * a difference, then shows or hides the window as the model asks. Escape and the close box only
 * post ScoreSheetClose; the window goes when a later Sync() finds the model no longer visible.
 */
#include "ui/qt/score_sheet_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/platform.h"
#include "forms/score_sheet_form.h"
#include "ui/card_art/icon.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_convert.h"

namespace larkspur {

namespace {
const FontSpec kSheetFont = MakeFont(9.75, false);
const FontSpec kHeaderFont = MakeFont(9.75, true);
}  // namespace

ScoreSheetView::ScoreSheetView(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool), main_(mainWindow) {
  setObjectName("frmScoreSheet");
  setWindowIcon(AppIcon());
  setAccessibleName("Score sheet");
  auto* layout = new QVBoxLayout(this);
  note_ = new QLabel(this);
  note_->setObjectName("lblScoreSheetNote");
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);
  table_ = new QTableWidget(this);
  table_->setObjectName("tblScoreSheet");
  table_->setAccessibleName("Score sheet");
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->setVisible(false);
  table_->setWordWrap(false);
  layout->addWidget(note_);
  layout->addWidget(table_);
  Sync();
}

// Draws from the copies Sync() has just taken, not from the model, so those must be set first.
void ScoreSheetView::Fill() {
  const double s = BoardScale();
  table_->setFont(ToQFont(kSheetFont, s));
  table_->horizontalHeader()->setFont(ToQFont(kHeaderFont, s));
  note_->setFont(ToQFont(kSheetFont, s));
  note_->setText(ToQString(noteModel_));
  note_->setVisible(!noteModel_.empty());
  setAccessibleDescription(ToQString(noteModel_));

  const int columns = static_cast<int>(headers_.size());
  table_->setColumnCount(columns);
  for (int c = 0; c < columns; ++c) {
    // Two lines for a header of words ("Your" over "total"), so the columns stay narrow; the
    // reader hears the header as one.
    const QString header = ToQString(headers_[static_cast<size_t>(c)]);
    QString shown = header;
    // Breaks at the last blank: "Your total" has it at 4 and becomes two lines, while a header
    // without one gives -1 and stays whole.
    if (const qsizetype blank = shown.lastIndexOf(' '); blank > 0) shown[blank] = '\n';
    auto* item = new QTableWidgetItem(shown);
    item->setData(Qt::AccessibleTextRole, header);
    table_->setHorizontalHeaderItem(c, item);
  }
  table_->setRowCount(static_cast<int>(cells_.size()));
  for (int r = 0; r < static_cast<int>(cells_.size()); ++r) {
    const std::vector<std::string>& row = cells_[static_cast<size_t>(r)];
    for (int c = 0; c < columns; ++c) {
      // A row shorter than the headers is filled up with empty cells, so every column gets an
      // item.
      const QString text = c < static_cast<int>(row.size()) ? ToQString(row[static_cast<size_t>(c)]) : QString();
      auto* item = new QTableWidgetItem(text);
      // numbers line up on the right, names and suits on the left
      const bool words = c == 1 || c == 2;
      item->setTextAlignment(Qt::AlignVCenter | (words ? Qt::AlignLeft : Qt::AlignRight));
      if (c == 0 && static_cast<size_t>(r) < rowTexts_.size())
        item->setData(Qt::AccessibleTextRole, ToQString(rowTexts_[static_cast<size_t>(r)]));
      table_->setItem(r, c, item);
    }
  }
  table_->resizeColumnsToContents();
  table_->resizeRowsToContents();
  // the newest hand in view, as the game goes on
  if (!cells_.empty()) {
    const int last = static_cast<int>(cells_.size()) - 1;
    table_->setCurrentCell(last, 0);
    table_->scrollToItem(table_->item(last, 0));
  }
}

// Sizes the window to its columns and at most 20 rows, and moves it only when `place` is true. The
// widths and heights come from Fill(), which must have run.
void ScoreSheetView::FitAndPlace(bool place) {
  const QScreen* screen = main_ && main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const int frame = 2 * table_->frameWidth();
  int width = table_->verticalHeader()->isVisible() ? table_->verticalHeader()->width() : 0;
  for (int c = 0; c < table_->columnCount(); ++c) width += table_->columnWidth(c);
  int height = table_->horizontalHeader()->height();
  for (int r = 0; r < std::min(table_->rowCount(), 20); ++r) height += table_->rowHeight(r);
  if (table_->rowCount() == 0) height += table_->horizontalHeader()->height();
  const QMargins m = layout()->contentsMargins();
  // Room for a scroll bar each way, so one that appears doesn't cover the last column or row.
  const int extra = table_->verticalScrollBar()->sizeHint().width();
  int w = width + frame + extra + m.left() + m.right();
  int h = height + frame + extra + m.top() + m.bottom() + (note_->isVisible() ? note_->sizeHint().height() + 6 : 0);
  // Capped to the screen: the 1024 by 768 fallback allows 921 by 614, and the table scrolls the
  // rest.
  w = std::min(w, avail.width() * 9 / 10);
  h = std::min(h, avail.height() * 8 / 10);
  resize(w, h);
  if (!place) return;
  // Beside the main window where the screen has room (below, right, above, left), else over
  // the top of the table, away from the player's own hand and the bids at the bottom.
  const QRect mainFrame = main_ ? main_->frameGeometry() : avail;
  // QRect's bottom() and right() are the last pixel inside, hence the + 1 to start just outside.
  const QPoint below(mainFrame.center().x() - w / 2, mainFrame.bottom() + 1);
  const QPoint right(mainFrame.right() + 1, mainFrame.top());
  const QPoint above(mainFrame.center().x() - w / 2, mainFrame.top() - h);
  const QPoint left(mainFrame.left() - w, mainFrame.top());
  const auto* mainWindow = dynamic_cast<const MainWindow*>(main_);
  const int tableTop = mainWindow ? mainWindow->ClientArea()->mapToGlobal(QPoint(0, 0)).y() : mainFrame.top();
  QPoint at(mainFrame.center().x() - w / 2, tableTop);
  for (const QPoint& p : {below, right, above, left}) {
    QRect r(p, QSize(w, h));
    // Below and above may slide sideways to fit: with a screen from 0 to 1023 and w = 300 the left
    // edge stops at 724. Right and left are tried as they stand.
    if (p == below || p == above) r.moveLeft(std::max(avail.left(), std::min(r.left(), avail.right() - w + 1)));
    if (avail.contains(r)) {
      at = r.topLeft();
      break;
    }
  }
  QRect r(at, QSize(w, h));
  r.moveLeft(std::max(avail.left(), std::min(r.left(), avail.right() - w + 1)));
  r.moveTop(std::max(avail.top(), std::min(r.top(), avail.bottom() - h + 1)));
  move(r.topLeft());
}

void ScoreSheetView::Sync() {
  const ScoreSheetForm& m = frmScoreSheet;
  const bool changed = m.Headers != headers_ || m.Cells != cells_ || m.RowTexts != rowTexts_ ||
                       m.Note != noteModel_ || BoardScale() != scale_;
  if (changed) {
    headers_ = m.Headers;
    cells_ = m.Cells;
    rowTexts_ = m.RowTexts;
    noteModel_ = m.Note;
    scale_ = BoardScale();
    if (windowTitle() != ToQString(m.Caption)) setWindowTitle(ToQString(m.Caption));
    Fill();
    // An open window is refitted where it stands; one about to open is fitted and placed further
    // down.
    if (m.Visible && visible_) FitAndPlace(false);
  }
  if (m.Visible) {
    // A new ShowCount while the window is already open brings it to the front again without moving
    // it.
    if (!visible_ || showCount_ != m.ShowCount) {
      FitAndPlace(!visible_);
      show();
      raise();
      activateWindow();
      table_->setFocus();
      showCount_ = m.ShowCount;
    }
  } else if (visible_) {
    // Asked before hide(), which takes the activation away; the main window is activated only if
    // this one was active.
    const bool active = isActiveWindow();
    hide();
    if (active && main_) main_->activateWindow();
  }
  // Set last: the tests above need the state of the previous pass.
  visible_ = m.Visible;
}

void ScoreSheetView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    platform().Post(Simple(EventKind::ScoreSheetClose));
    return;
  }
  QWidget::keyPressEvent(e);
}

void ScoreSheetView::closeEvent(QCloseEvent* e) {
  // Ignored so Qt doesn't hide the window itself, which would leave visible_ out of step with the
  // model.
  e->ignore();
  platform().Post(Simple(EventKind::ScoreSheetClose));
}

}  // namespace larkspur
