// The catalogues: every source text finished in each, with its placeholders, line breaks and
// mnemonics kept; every window, dialog and menu shown in one language under each catalogue and
// with none (the source texts); and the catalogue the environment's locale chooses.
#include "app/about_dlg.h"
#include "game/best_results_dlg.h"
#include "game/preferences_dlg.h"
#include "game/statistics_dlg.h"
#include "game_fixture.h"
#include "net/address_dlg.h"
#include "net/chat_dlg.h"
#include "net/connect_dlg.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "res/game_resources.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

struct Entry {
  QString source;
  QString translation;
  bool finished = false;
};

struct Catalogue {
  QString language;  // the TS file's language attribute, e.g. "cs_CZ"
  std::vector<Entry> entries;
};

// A catalogue as it is kept in the source tree, read as lupdate writes it.
Catalogue ReadCatalogue(const QString& path) {
  Catalogue out;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return out;
  }
  QXmlStreamReader xml(&file);
  QString context;
  Entry entry;
  // A text with a count has one translation per plural form, each checked as a text of its own.
  bool numerus = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const auto name = xml.name();
    if (name == u"TS") {
      out.language = xml.attributes().value("language").toString();
    } else if (name == u"name") {
      context = xml.readElementText();
    } else if (name == u"message") {
      entry = Entry{};
      numerus = xml.attributes().value("numerus") == u"yes";
    } else if (name == u"source") {
      entry.source = xml.readElementText();
    } else if (name == u"translation") {
      const auto type = xml.attributes().value("type");
      // Texts no longer in the sources are not shown; they need no translation.
      if (type == u"vanished" || type == u"obsolete") continue;
      entry.finished = type.isEmpty();
      EXPECT_EQ(context, kTextContext)
          << "a text outside the one context: " << entry.source.toStdString();
      if (numerus) continue;
      entry.translation = xml.readElementText();
      out.entries.push_back(entry);
    } else if (name == u"numerusform" && numerus) {
      entry.translation = xml.readElementText();
      out.entries.push_back(entry);
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return out;
}

QString CataloguePath(const char* code) {
  return QStringLiteral(GEMINO_SOURCE_DIR "/res/translations/gemino_%1.ts").arg(code);
}

// The parts of a text the program relies on: printf conversions filled in by the code, line
// breaks that split a prompt from its tooltip, the shortcut after a tab, the blank that joins
// a label to a name, and the menu mnemonic.
struct Shape {
  QStringList conversions;
  qsizetype lineBreaks = 0;
  QString shortcut;
  QChar first, last;
  qsizetype mnemonics = 0;
  bool operator==(const Shape&) const = default;
};

Shape ShapeOf(const QString& text) {
  Shape s;
  static const QRegularExpression conversion(QStringLiteral("%[-0]*[0-9]*[sdu]"));
  for (const auto& m : conversion.globalMatch(text)) s.conversions << m.captured();
  s.lineBreaks = text.count(QLatin1Char('\n'));
  const auto tab = text.indexOf(QLatin1Char('\t'));
  if (tab >= 0) s.shortcut = text.mid(tab);
  if (!text.isEmpty() && text.front().isSpace()) s.first = text.front();
  if (!text.isEmpty() && text.back().isSpace()) s.last = text.back();
  s.mnemonics = text.count(QLatin1Char('&')) - 2 * text.count(QStringLiteral("&&"));
  return s;
}

std::string Describe(const Shape& s) {
  return "conversions [" + s.conversions.join(' ').toStdString() + "], " +
         std::to_string(s.lineBreaks) + " line breaks, shortcut '" + s.shortcut.toStdString() +
         "', " + std::to_string(s.mnemonics) + " mnemonics, ends '" +
         QString(s.first).toStdString() + "'/'" + QString(s.last).toStdString() + "'";
}

const QString kCzechLetters = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");

TEST(CatalogueTest, EverySourceTextIsFinishedInBothCatalogues) {
  const Catalogue english = ReadCatalogue(CataloguePath("en"));
  const Catalogue czech = ReadCatalogue(CataloguePath("cs"));
  EXPECT_TRUE(english.language.startsWith("en")) << english.language.toStdString();
  EXPECT_TRUE(czech.language.startsWith("cs")) << czech.language.toStdString();
  ASSERT_FALSE(english.entries.empty());

  std::set<QString> englishSources, czechSources;
  for (const Catalogue* catalogue : {&english, &czech}) {
    auto& sources = catalogue == &english ? englishSources : czechSources;
    for (const Entry& e : catalogue->entries) {
      const std::string where =
          catalogue->language.toStdString() + ": \"" + e.source.toStdString() + "\"";
      sources.insert(e.source);
      EXPECT_TRUE(e.finished && !e.translation.isEmpty())
          << where << " has no finished translation";
      if (!e.finished) continue;
      EXPECT_EQ(ShapeOf(e.translation), ShapeOf(e.source))
          << where << " -> \"" << e.translation.toStdString() << "\" changes "
          << Describe(ShapeOf(e.source)) << " into " << Describe(ShapeOf(e.translation));
      if (catalogue == &english) {
        for (QChar c : e.translation) {
          EXPECT_FALSE(kCzechLetters.contains(c))
              << where << " -> \"" << e.translation.toStdString() << "\" is not English";
        }
      }
    }
  }
  // Both catalogues come from the same sources; one left behind by lupdate misses texts.
  EXPECT_EQ(englishSources, czechSources);
}

// Card sets are named for what they show, in both languages; their source names, which travel
// over the network, and their folders stay.
TEST(CatalogueTest, CardSetsAreNamedForWhatTheyShow) {
  const struct {
    const char* source;
    const char* english;
    const char* czech;
  } sets[] = {{"Erotic", "Romance", "Romantika"}, {"Cars", "Vehicles", "Dopravní prostředky"}};
  for (const auto& set : sets) {
    for (const auto& [code, expected] :
         {std::pair{"en", set.english}, std::pair{"cs", set.czech}}) {
      ASSERT_TRUE(InstallUiLanguage(code)) << code;
      EXPECT_EQ(Tr(set.source), expected) << code;
    }
    InstallUiLanguage("");
    EXPECT_EQ(Tr(set.source), set.source);
  }
}

// ---- the windows under each catalogue ---------------------------------------------------------

// What one language's texts look like, from the catalogues in the source tree.
struct Language {
  std::string code;
  std::set<QString> texts;         // its translations, whole
  std::set<QString> foreignWords;  // words of the other language and of the sources only
  // Its texts with places ("%1", "%n"), any of which a shown text may be with them filled in.
  std::vector<QRegularExpression> filled;

  bool Has(const QString& text) const {
    return texts.count(text) ||
           std::any_of(filled.begin(), filled.end(),
                       [&](const QRegularExpression& re) { return re.match(text).hasMatch(); });
  }
};

QStringList Words(const QString& text) {
  static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
  QStringList words;
  for (const QString& w : text.toLower().split(nonLetters, Qt::SkipEmptyParts)) {
    if (w.size() > 1) words << w;
  }
  return words;
}

// The texts of the catalogue "en" or "cs", or with code "" the source texts themselves;
// foreign are the words of everything else.
Language LoadLanguage(const std::string& code) {
  Language lang{code, {}, {}, {}};
  const Catalogue english = ReadCatalogue(CataloguePath("en"));
  const Catalogue czech = ReadCatalogue(CataloguePath("cs"));
  auto own = [&](const Entry& e) -> const QString& {
    return code.empty() ? e.source : e.translation;
  };
  const Catalogue& mine = code == "cs" ? czech : english;
  std::set<QString> ownWords;
  for (const Entry& e : mine.entries) {
    lang.texts.insert(own(e));
    // A command's string is shown in parts: its prompt and its tooltip.
    for (const QString& part : own(e).split(QLatin1Char('\n'))) lang.texts.insert(part);
    for (const QString& w : Words(own(e))) ownWords.insert(w);
    static const QRegularExpression place(QStringLiteral("%[1-9n]"));
    if (own(e).contains(place)) {
      QStringList pieces;
      for (const QString& piece : own(e).split(place)) pieces << QRegularExpression::escape(piece);
      lang.filled.emplace_back(
          QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".+"))));
    }
  }
  for (const Catalogue* catalogue : {&english, &czech}) {
    for (const Entry& e : catalogue->entries) {
      for (const QString& text : {e.source, e.translation}) {
        for (const QString& w : Words(text)) {
          if (!ownWords.count(w)) lang.foreignWords.insert(w);
        }
      }
    }
  }
  return lang;
}

// A text the player sees and where it was found.
struct Seen {
  std::string where;
  QString text;
  bool whole;  // a resource text on its own, so it must be one of the language's texts
};

void CollectActions(const QList<QAction*>& actions, const std::string& where,
                    std::vector<Seen>& out) {
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    if (!a->text().isEmpty()) out.push_back({where + " action", a->text(), false});
    if (!a->statusTip().isEmpty()) out.push_back({where + " status tip", a->statusTip(), true});
    // A tooltip nobody set is the text without its mnemonic and dots, so it is no whole text.
    if (!a->toolTip().isEmpty()) out.push_back({where + " tooltip", a->toolTip(), false});
    if (a->menu() != nullptr) {
      out.push_back({where + " menu", a->menu()->title(), true});
      CollectActions(a->menu()->actions(), where + " > " + a->text().toStdString(), out);
    }
  }
}

// Every text a window and its children show: titles, labels, buttons, group boxes, list and
// combo box items, menus, status tips and tooltips. Edit boxes hold the players' own texts.
void CollectTexts(QWidget* top, const std::string& where, std::vector<Seen>& out) {
  ASSERT_NE(top, nullptr) << where;
  out.push_back({where + " title", top->windowTitle(), true});
  QList<QWidget*> widgets = top->findChildren<QWidget*>();
  widgets.prepend(top);
  for (QWidget* w : widgets) {
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
      out.push_back({where + " label", l->text(), true});
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
      out.push_back({where + " button", b->text(), true});
    if (auto* g = qobject_cast<QGroupBox*>(w)) out.push_back({where + " group", g->title(), true});
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) out.push_back({where + " combo", c->itemText(i), true});
    if (auto* list = qobject_cast<QListWidget*>(w))
      for (int i = 0; i < list->count(); ++i)
        out.push_back({where + " list", list->item(i)->text(), true});
    if (auto* table = qobject_cast<QTableView*>(w); table && table->model())
      for (int i = 0; i < table->model()->columnCount(); ++i)
        out.push_back(
            {where + " column", table->model()->headerData(i, Qt::Horizontal).toString(), true});
    if (auto* bar = qobject_cast<QMenuBar*>(w)) CollectActions(bar->actions(), where, out);
    if (!qobject_cast<QMenuBar*>(w) && !qobject_cast<QMenu*>(w))
      CollectActions(w->actions(), where, out);
    if (!w->toolTip().isEmpty()) out.push_back({where + " tooltip", w->toolTip(), true});
  }
}

class WindowLanguageTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InstallUiLanguage(GetParam()));
    GameFixture::SetUp();
  }
  void TearDown() override {
    GameFixture::TearDown();
    InstallUiLanguage("");
  }

  void RunModal(QDialog& dlg, const std::string& where) {
    platform::test::SetDialogScript([&](QDialog& shown) {
      CollectTexts(&shown, where, m_seen);
      shown.reject();
    });
    platform::RunModal(dlg);
  }

  std::vector<Seen> m_seen;
};

class CzechGameTest : public GameFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InstallUiLanguage("cs"));
    GameFixture::SetUp();
  }
  void TearDown() override {
    GameFixture::TearDown();
    InstallUiLanguage("");
  }
};

TEST_P(WindowLanguageTest, EveryWindowDialogAndMenuSpeaksOneLanguage) {
  const Language lang = LoadLanguage(GetParam());
  ASSERT_FALSE(lang.texts.empty());

  // A whole game: the New Game dialog, the score panel, the restart question and the winner's.
  StartGame([this](CNewGameDlg& dlg) {
    CollectTexts(&dlg, "New Game", m_seen);
    ConfirmDialog(dlg);
  });
  AnswerNextBox(platform::Answer::No);
  PressCtrlN();
  for (int card = 0; card < CARD_PAIRS; ++card) {
    ClickCell(CellsOf(card).first);
    ClickCell(CellsOf(card).second);
    Wait(gemino::CGameController::kRevealDelayMs);
  }
  for (const CScorePanel::Line& line : View().GetScorePanel().Lines())
    m_seen.push_back({"score panel", QString::fromStdString(line.text), false});
  for (const auto& box : m_boxes) {
    m_seen.push_back({"message box", QString::fromStdString(box.text), false});
    m_seen.push_back({"message box caption", QString::fromStdString(box.caption), true});
  }
  ASSERT_GE(m_boxes.size(), 2u);

  CollectTexts(m_pFrame, "main window", m_seen);
  m_aboutScript = [this](CAboutDlg& dlg) { CollectTexts(&dlg, "About", m_seen); };
  m_pFrame->Action(Command::About).trigger();

  // The network dialogs: a client given no address lists its attempt and says why it stops.
  gemino::CNetSession session;
  gemino::NetSetup setup;
  setup.server = false;
  setup.address = "300.0.0.1";  // no IPv4 address
  session.Prepare(setup);
  gemino::CConnectDlg connect(session);
  std::vector<QString> told;
  platform::test::SetMessageHandler([&](const platform::Message& message) {
    told.push_back(message.text);
    return platform::Answer::Ok;
  });
  platform::test::SetDialogScript([&](QDialog& shown) {
    CollectTexts(&shown, "connection", m_seen);
    shown.reject();
  });
  platform::RunModal(connect);
  platform::test::SetDialogScript(nullptr);
  platform::test::SetMessageHandler(nullptr);
  ASSERT_EQ(told.size(), 1u);
  m_seen.push_back({"connection box", told[0], false});
  CAddressDlg address;
  RunModal(address, "addresses");
  CBestResultsDlg best(View().Controller().GetBestResults());
  RunModal(best, "best results");
  CPreferencesDlg prefs(Preferences{});
  RunModal(prefs, "preferences");
  CStatisticsDlg statistics(View().Controller().GetStatistics());
  RunModal(statistics, "statistics");
  CChatDlg chat;
  CollectTexts(&chat, "chat", m_seen);

  ASSERT_GT(m_seen.size(), 40u);
  // Player names are the players' own; the defaults of the New Game dialog are such names.
  const std::set<QString> names = {"human1", "human2"};
  for (const Seen& s : m_seen) {
    if (s.text.isEmpty()) continue;
    const std::string text = s.text.toStdString();
    if (s.whole) {
      // The platform may have given the text an access key of its own.
      QString withoutKey = s.text;
      if (const qsizetype amp = withoutKey.indexOf(QLatin1Char('&'));
          amp >= 0 && !withoutKey.contains(QStringLiteral("&&")) && !lang.Has(s.text)) {
        withoutKey.remove(amp, 1);
      }
      EXPECT_TRUE(lang.Has(withoutKey))
          << s.where << ": \"" << text << "\" is no " << GetParam() << " text";
    }
    for (const QString& word : Words(s.text)) {
      EXPECT_FALSE(lang.foreignWords.count(word) && !names.count(word))
          << s.where << ": \"" << text << "\" has the foreign word \"" << word.toStdString()
          << "\" under " << GetParam();
    }
  }
}

// "" is no catalogue: the source texts exactly as the program defines them.
INSTANTIATE_TEST_SUITE_P(Catalogues, WindowLanguageTest, ::testing::Values("cs", "en", ""),
                         [](const auto& info) {
                           return *info.param ? std::string(info.param) : std::string("Source");
                         });

// Players' names are their own: a name that happens to be a source text is shown as typed.
TEST_F(CzechGameTest, PlayersNamesAreNeverTranslated) {
  StartGame([](CNewGameDlg& dlg) {
    dlg.Player1Name().setText("Cancel");
    dlg.Player2Name().setText("Zrusit");
    ConfirmDialog(dlg);
  });
  EXPECT_EQ(PanelLine(CScorePanel::Y_NAME1), "Hráč 1: Cancel");
  EXPECT_EQ(PanelLine(CScorePanel::Y_NAME2), "Hráč 2: Zrusit");
  for (int card = 0; card < CARD_PAIRS; ++card) {
    ClickCell(CellsOf(card).first);
    ClickCell(CellsOf(card).second);
    Wait(gemino::CGameController::kRevealDelayMs);
  }
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].text, "Cancel vyhrává. Chcete hrát znovu?");
}

// ---- the language the environment asks for ----------------------------------------------------

class EnvironmentLanguageTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) qunsetenv(name);
    InstallUiLanguage("");
  }
};

// What a run of the program started in that environment shows in its New Game dialog.
TEST_F(EnvironmentLanguageTest, NewGameDialogFollowsTheSystemLanguage) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* title;
    const char* mode;   // the first mode button
    const char* cards;  // the fourth card set
    const char* cancel;
  };
  qunsetenv("LANGUAGE");
  qunsetenv("LC_MESSAGES");
  // The C and POSIX locales name no language: they read the English catalogue, never the source
  // texts, which are half unfinished Czech.
  const Case cases[] = {
      {"C", "cs_CZ.UTF-8", "New Game", "One player", "Romance", "Cancel"},
      {"", "C.UTF-8", "New Game", "One player", "Romance", "Cancel"},
      {"POSIX", "", "New Game", "One player", "Romance", "Cancel"},
      {"", "cs_CZ.UTF-8", "Nová hra", "Jeden hráč", "Romantika", "Zrušit"},
      {"", "en_GB.UTF-8", "New Game", "One player", "Romance", "Cancel"},
      {"", "de_DE.UTF-8", "New Game", "One player", "Romance", "Cancel"},
  };
  for (const Case& c : cases) {
    qputenv("LC_ALL", c.lcAll);
    qputenv("LANG", c.lang);
    ASSERT_TRUE(InstallSystemUiLanguage());
    OnNextNewGameDialog([&](CNewGameDlg& dlg) {
      const std::string where = std::string("LC_ALL=") + c.lcAll + " LANG=" + c.lang;
      EXPECT_EQ(dlg.windowTitle().toStdString(), c.title) << where;
      EXPECT_EQ(dlg.ModeButton(GameMode::OnePlayer).text().remove('&').toStdString(), c.mode)
          << where;
      EXPECT_EQ(dlg.CardSets().itemText(3).toStdString(), c.cards) << where;
      EXPECT_EQ(dlg.CancelButton().text().remove('&').toStdString(), c.cancel) << where;
      CancelDialog(dlg);
    });
    PressCtrlN();
  }
  EXPECT_EQ(m_nNewGameDialogs, 6);
}

// In the C locale the end of a game and the network windows speak English, not the source texts.
TEST_F(EnvironmentLanguageTest, TheCLocaleShowsTheEnglishCatalogue) {
  qunsetenv("LANGUAGE");
  qunsetenv("LC_MESSAGES");
  for (const char* lang : {"C", "C.UTF-8", "POSIX"}) {
    qputenv("LC_ALL", "");
    qputenv("LANG", lang);
    ASSERT_TRUE(InstallSystemUiLanguage());
    EXPECT_EQ(TrArgs("%s wins.Do you want play again ?", {"Anna"}),
              "Anna wins. Do you want to play again?")
        << lang;
    EXPECT_EQ(Tr("Client se zkousi pripojit."), "The client is trying to connect.") << lang;
  }
}

}  // namespace
}  // namespace gemino::test
