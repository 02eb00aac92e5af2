// The look-up of texts a player sees: the context "gemino" and the filling of a translated
// text's conversions with values that are never read as conversions themselves.
#include "platform/text.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace gemino {
namespace {

// A catalogue in memory: texts of the context "gemino" only.
class FakeCatalogue : public QTranslator {
 public:
  explicit FakeCatalogue(std::map<std::string, std::string> texts) : m_texts(std::move(texts)) {}
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (std::string(context) != kTextContext) return {};
    const auto it = m_texts.find(source);
    return it == m_texts.end() ? QString() : QString::fromStdString(it->second);
  }

 private:
  std::map<std::string, std::string> m_texts;
};

TEST(TextTest, ConversionsAreFilledInOrderAndArgumentsStayAsTheyAre) {
  struct Case {
    const char* source;
    std::initializer_list<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {"%s wins.Do you want play again ?", {"Ann"}, "Ann wins.Do you want play again ?"},
      // A name is never a format: its own conversions and percent signs are shown as typed.
      {"%s wins.Do you want play again ?",
       {"100%s %d%%"},
       "100%s %d%% wins.Do you want play again ?"},
      {"Time:       %02d:%02d:%02d", {"01", "02", "03"}, "Time:       01:02:03"},
      {"Moves: %d", {"12"}, "Moves: 12"},
      {"100%% sure", {}, "100% sure"},
      {"%s and %s", {"one"}, "one and %s"},
      {"no conversion", {"unused"}, "no conversion"},
      {"a lone % sign", {"x"}, "a lone % sign"},
      {"ends in %", {"x"}, "ends in %"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrArgs(c.source, c.args), c.expected) << c.source;
}

TEST(TextTest, TextsComeFromTheCatalogueOfTheGeminoContext) {
  FakeCatalogue catalogue({{"Moves: %d", "Tahy: %d"}, {"%s wins", "Vyhrává %s"}, {"OK", "Dobře"}});
  QCoreApplication::installTranslator(&catalogue);
  EXPECT_EQ(Tr("OK"), "Dobře");
  EXPECT_EQ(Tr("not in the catalogue"), "not in the catalogue");
  EXPECT_EQ(Tr(""), "");
  EXPECT_EQ(Tr(nullptr), "");
  EXPECT_EQ(TrArgs("Moves: %d", {"7"}), "Tahy: 7");
  // The translation may move the conversion; the value follows it.
  EXPECT_EQ(TrArgs("%s wins", {"Ann"}), "Vyhrává Ann");
  // Another context's texts are not ours.
  EXPECT_EQ(QCoreApplication::translate("other", "OK").toStdString(), "OK");
  QCoreApplication::removeTranslator(&catalogue);
  EXPECT_EQ(Tr("OK"), "OK");
}

// No catalogue is built into the platform alone: asking for one fails and leaves the source
// texts; asking for none always works.
TEST(TextTest, AMissingCatalogueLeavesTheSourceTexts) {
  EXPECT_FALSE(InstallUiLanguage("xx"));
  EXPECT_EQ(Tr("OK"), "OK");
  EXPECT_TRUE(InstallUiLanguage(""));
}

}  // namespace
}  // namespace gemino
