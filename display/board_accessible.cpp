// The accessible interfaces of the board (a table of cells) and of the score panel (text), and the
// events that tell screen readers of changes (Qt drops them at once while none listens).
#include "display/board_accessible.h"

#include "display/board_wnd.h"
#include "display/score_panel.h"
#include "platform/text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <array>

namespace gemino {
namespace {

// Only marked here for translation under the context "gemino"; TrQ looks them up at each use.
const char* const kBoardName = QT_TRANSLATE_NOOP("gemino", "Cards");
const char* const kTurnAction = QT_TRANSLATE_NOOP("gemino", "Turn the card");

// A cell's place among the table's children, in reading order over the board's own columns.
int ChildIndexOf(const CBoardWnd& board, int nCol, int nRow) {
  // Row-major, matching how child() splits an index. With 10 columns, cell (3, 2) is child 23.
  return nRow * board.GetLayout().Columns() + nCol;
}

class BoardAccessible;

// One cell of the board: its place, its state in its name, and a press that turns it.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
 public:
  // The table pointer is plain, but the board is tracked by a QPointer. Every method checks for
  // the board before using it, because the widget can be destroyed while a reader still holds the
  // cell.
  CellAccessible(BoardAccessible* table, CBoardWnd* board, int nCol, int nRow)
      : m_table(table), m_board(board), m_nCol(nCol), m_nRow(nRow) {}

  CBoardWnd* Board() const { return m_board.data(); }

  bool isValid() const override { return Board() != nullptr; }
  // A cell is no QObject, so its window and parent come from the table that made it.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    CBoardWnd* board = Board();
    // Only the name is given, and it carries the card and its state; every other text is empty.
    if (board == nullptr || t != QAccessible::Name) return {};
    return QString::fromStdString(board->CellName(m_nCol, m_nRow));
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    CBoardWnd* board = Board();
    if (board == nullptr) return {};
    const BoardLayout& layout = board->GetLayout();
    // Readers want screen coordinates: one pitch-sized square from the cell's corner, mapped to
    // global.
    return QRect(board->mapToGlobal(layout.CellOrigin(m_nCol, m_nRow)),
                 QSize(layout.Pitch(), layout.Pitch()));
  }

  QAccessible::Role role() const override { return QAccessible::Cell; }

  // A cell is focused only when the board shows its frame on this very cell. Cells without a card,
  // and taken cards, read as disabled.
  QAccessible::State state() const override {
    QAccessible::State s;
    CBoardWnd* board = Board();
    if (board == nullptr) {
      s.invalid = true;
      return s;
    }
    const bool card = board->GetBoard().IsCardCell(m_nCol, m_nRow);
    s.focusable = card;
    s.focused = card && board->HasFocusFrame() && board->GetFocusCol() == m_nCol &&
                board->GetFocusRow() == m_nRow;
    s.disabled = !card || board->GetBoard().GetState(m_nCol, m_nRow) == CardState::Taken;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // Table cell.
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return m_nCol; }
  int rowIndex() const override { return m_nRow; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // Action: pressing a card turns it by the road of a click.
  QStringList actionNames() const override {
    CBoardWnd* board = Board();
    if (board == nullptr || !board->GetBoard().IsCardCell(m_nCol, m_nRow)) return {};
    return {pressAction()};
  }
  QString localizedActionDescription(const QString& name) const override {
    return name == pressAction() ? TrQ(kTurnAction) : QString();
  }
  // Checks the action again before acting, because a reader may call it without asking first. It
  // then emits the same signal as a click or Enter, so the owner of the board judges the turn.
  void doAction(const QString& name) override {
    CBoardWnd* board = Board();
    if (board == nullptr || name != pressAction() || !board->GetBoard().IsCardCell(m_nCol, m_nRow))
      return;
    emit board->cellChosen(m_nCol, m_nRow);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // The table deletes every cell it registered when it is destroyed, so this pointer stays valid
  // for the cell's life.
  BoardAccessible* m_table;
  QPointer<CBoardWnd> m_board;
  int m_nCol;
  int m_nRow;
};

// The board: a table of the board's rows and columns whose cells are the cards (and the cells left
// over after them).
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  // An id of 0 marks a cell whose interface has not been made yet.
  explicit BoardAccessible(CBoardWnd* board)
      : QAccessibleWidget(board, QAccessible::Table), m_board(board) {
    m_ids.fill(0);
  }
  // Cells were registered with QAccessible, so they are released through it, by id.
  ~BoardAccessible() override {
    for (QAccessible::Id id : m_ids) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  CBoardWnd* Board() const { return m_board.data(); }

  QString text(QAccessible::Text t) const override {
    CBoardWnd* board = Board();
    // The name comes from a translated constant and does not depend on the board still existing.
    if (t == QAccessible::Name) return TrQ(kBoardName);
    // The last announcement, for readers that ask after an alert.
    if (t == QAccessible::Description && board != nullptr)
      return QString::fromStdString(board->GetLastAnnouncement());
    return QAccessibleWidget::text(t);
  }

  // Counts every cell of the shown rectangle, including those without a card. The count is 0 once
  // the board is gone.
  int childCount() const override { return columnCount() * rowCount(); }
  QAccessibleInterface* child(int index) const override {
    const int columns = columnCount();
    // The range check comes before the division, so a vanished board (0 columns) never divides by
    // zero. With 10 columns, index 23 gives column 3, row 2.
    if (index < 0 || index >= childCount()) return nullptr;
    return CellInterface(index % columns, index / columns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    CBoardWnd* board = Board();
    if (child == nullptr || board == nullptr) return -1;
    // tableCellInterface() is not const, hence the cast. The index is rebuilt from the cell's own
    // column and row.
    if (auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface()) {
      if (cell->columnIndex() >= columnCount() || cell->rowIndex() >= rowCount()) return -1;
      return ChildIndexOf(*board, cell->columnIndex(), cell->rowIndex());
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    CBoardWnd* board = Board();
    if (board == nullptr || !board->HasFocusFrame()) return nullptr;
    // cellAt takes the row first, then the column.
    return cellAt(board->GetFocusRow(), board->GetFocusCol());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    CBoardWnd* board = Board();
    if (board == nullptr) return nullptr;
    // Readers pass global coordinates. Dividing by the pitch assigns the gaps between cards to
    // their cell, unlike the click hit test. At pitch 80, local point (250, 90) gives column 3,
    // row 1.
    const QPoint local = board->mapFromGlobal(QPoint(x, y));
    const BoardLayout& layout = board->GetLayout();
    if (local.x() < 0 || local.y() < 0 || local.x() >= layout.BoardWidth() ||
        local.y() >= layout.BoardHeight()) {
      return nullptr;
    }
    return cellAt(local.y() / layout.Pitch(), local.x() / layout.Pitch());
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Adds the table interface on top of the widget's own interfaces.
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return CellInterface(column, row);
  }
  // The column and row counts follow the board's current layout, so they change when the board
  // resizes.
  int columnCount() const override {
    CBoardWnd* board = Board();
    return board != nullptr ? board->GetLayout().Columns() : 0;
  }
  int rowCount() const override {
    CBoardWnd* board = Board();
    return board != nullptr ? board->GetLayout().Rows() : 0;
  }
  int selectedCellCount() const override { return 0; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // A cell keeps its interface while the board changes size: its place, not its reading order,
  // names it.
  QAccessibleInterface* CellInterface(int nCol, int nRow) const {
    // Indexed by the board's cell index, not by reading order. When the column count changes, the
    // same place keeps the same interface. The interface is made and registered on first request,
    // which is why the ids are mutable.
    auto& id = m_ids[static_cast<std::size_t>(CBoardModel::CellIndex(nCol, nRow))];
    if (id == 0) {
      auto* cell = new CellAccessible(const_cast<BoardAccessible*>(this), m_board, nCol, nRow);
      id = QAccessible::registerAccessibleInterface(cell);
    }
    return QAccessible::accessibleInterface(id);
  }

  QPointer<CBoardWnd> m_board;
  // One slot for each cell of the largest board, so every shown cell has a slot.
  mutable std::array<QAccessible::Id, BOARD_CELLS> m_ids{};
};

QWindow* CellAccessible::window() const {
  return m_table->window();
}

QAccessibleInterface* CellAccessible::parent() const {
  return m_table;
}

// The score panel reads as the text it shows.
class PanelAccessible : public QAccessibleWidget {
 public:
  // Stands as static text whose name is whatever the panel currently shows.
  explicit PanelAccessible(CScorePanel* panel)
      : QAccessibleWidget(panel, QAccessible::StaticText), m_panel(panel) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && m_panel) return QString::fromStdString(m_panel->GetText());
    return QAccessibleWidget::text(t);
  }

 private:
  QPointer<CScorePanel> m_panel;
};

// Qt asks for each object that needs an interface. Returning null for other objects leaves them to
// Qt's default interfaces. The class-name argument is ignored; qobject_cast decides.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* board = qobject_cast<CBoardWnd*>(object)) return new BoardAccessible(board);
  if (auto* panel = qobject_cast<CScorePanel*>(object)) return new PanelAccessible(panel);
  return nullptr;
}

// A child of -1 means the widget itself. Otherwise it is the child index the table's child()
// understands.
void Send(QWidget* widget, QAccessible::Event type, int child = -1) {
  if (widget == nullptr) return;
  QAccessibleEvent event(widget, type);
  if (child >= 0) event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallBoardAccessible() {
  // A function-local static runs its initializer once, so the factory is installed once even
  // though every board widget calls this in its constructor.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

void NotifyBoardFocus(CBoardWnd& board) {
  // Names the focused cell by its child index, so a reader can fetch it through child().
  Send(&board, QAccessible::Focus, ChildIndexOf(board, board.GetFocusCol(), board.GetFocusRow()));
}

void NotifyBoardCellChanged(CBoardWnd& board, int nCol, int nRow) {
  // The cell's state is part of its name, so a changed state is reported as a changed name.
  Send(&board, QAccessible::NameChanged, ChildIndexOf(board, nCol, nRow));
}

void NotifyBoardAnnouncement(CBoardWnd& board) {
  // Readers speak an alert at once; the description keeps the text for those that ask later.
  Send(&board, QAccessible::DescriptionChanged);
  Send(&board, QAccessible::Alert);
}

void NotifyPanelChanged(CScorePanel& panel) {
  // The panel's name is its text, so a new text is reported as a name change.
  Send(&panel, QAccessible::NameChanged);
}

}  // namespace gemino
