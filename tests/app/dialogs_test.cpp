// The dialogs as a player meets them: the About box's texts and the ways it closes.
#include "app/about_dlg.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

// Runs the dialog modally as the program does, with the script inside its run once the dialog
// has the keyboard.
template <class Dialog>
int RunWith(Dialog& dlg, const std::function<void(Dialog&)>& script) {
  gemino::platform::test::SetDialogScript([&](QDialog& shown) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
    script(static_cast<Dialog&>(shown));
  });
  const int result = gemino::platform::RunModal(dlg);
  gemino::platform::test::SetDialogScript(nullptr);
  return result;
}

std::vector<std::string> LabelTexts(const QWidget& window) {
  std::vector<std::string> texts;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts.push_back(label->text().toStdString());
  }
  return texts;
}

TEST(AboutDlgTest, NamesTheProgramAndClosesWithOkItsKeyEnterEscapeAndTheCloseBox) {
  struct Ending {
    const char* name;
    std::function<void(CAboutDlg&)> end;
    int result;
  };
  const Ending endings[] = {
      {"OK clicked", [](CAboutDlg& d) { QTest::mouseClick(&d.OkButton(), Qt::LeftButton); },
       QDialog::Accepted},
      {"Alt+O", [](CAboutDlg& d) { QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier); },
       QDialog::Accepted},
      {"Enter", [](CAboutDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
       QDialog::Accepted},
      {"Escape", [](CAboutDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
       QDialog::Rejected},
      {"close box", [](CAboutDlg& d) { d.close(); }, QDialog::Rejected},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    CAboutDlg dlg;
    const int result = RunWith<CAboutDlg>(dlg, [&](CAboutDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "About gemino");
      EXPECT_EQ(LabelTexts(d), (std::vector<std::string>{"Gemino Version 0.1",
                                                         "Copyright (C) 2026 gemino authors"}));
      EXPECT_EQ(d.OkButton().text().toStdString(), "&OK");
      EXPECT_TRUE(d.OkButton().isDefault());
      EXPECT_EQ(QApplication::focusWidget(), &d.OkButton());
      e.end(d);
      // A key press shows the button down before it clicks.
      if (!QTest::qWaitFor([&] { return !d.isVisible(); }, 1000)) d.done(-1);
    });
    EXPECT_EQ(result, e.result);
  }
}

}  // namespace
}  // namespace gemino::test
